#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/TouchScript.h"

namespace platform {

// Replays a TouchScript as real pointer input: at the start of every frame it pushes, into the
// InputSystem queue, each entry whose time (unscaled seconds since Play) has come, converted from
// reference pixels to the current screen size. The events then take the same path as live input.
class TouchScriptPlayer : public EngineService {
 public:
  explicit TouchScriptPlayer(Engine& engine);
  ~TouchScriptPlayer() override;

  // One call for the command line: play `script` (or the file at `path`, which throws LoadError
  // when it is bad) on the engine's input, replacing any script playing.
  static TouchScriptPlayer& Start(Engine& engine, TouchScript script);
  static TouchScriptPlayer& Start(Engine& engine, const std::string& path);

  void Play(TouchScript script);
  // Stops feeding; fingers the script holds down are cancelled.
  void Stop();

  bool playing() const { return _playing; }
  // Every entry has been fed.
  bool finished() const { return _next >= _script.entries().size(); }
  double elapsed() const { return _elapsed; }
  const TouchScript& script() const { return _script; }

 private:
  void Feed();
  static Vec2 ToScreen(Vec2 reference, Vec2 screen);

  InputSystem& _input;
  int _feederToken = 0;
  TouchScript _script;
  std::size_t _next = 0;
  double _elapsed = 0.0;
  bool _playing = false;
  std::vector<int> _held;  // fingers down, to cancel on Stop
  Vec2 _lastPosition{0.f};
};

}  // namespace platform

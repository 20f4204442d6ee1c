#pragma once
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/scene/Engine.h"

namespace platform {

// The engine's input state. Backends queue raw events (Push, PushKey); at the start of every
// frame (FramePhase::Input) the queue is applied, so live input, touch scripts and the bot take
// exactly the same path and the game sees a consistent state for the whole frame.
//
// Per frame each touch takes at most one step (down, move or up) and each key at most one edge;
// a later event that would need a second step waits for the next frame, together with every
// event queued after it. Moves within a frame combine. So a touch is Began for exactly one
// frame and Ended one frame after its last move at the earliest, however fast the events came.
//
// At most MaxTouches fingers are down at once, as on phones: a finger that goes down while that
// many are down is ignored until it lifts.
class InputSystem : public EngineService {
 public:
  static constexpr Vec2 DefaultScreenSize{1080.f, 1920.f};
  static constexpr std::size_t MaxTouches = 10;

  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  static InputSystem& Of(Engine& engine) { return engine.Service<InputSystem>(); }

  // ---- backends ----
  void Push(const PointerEvent& event);
  void PushKey(int keyCode, bool down);
  // Runs at the start of every input step, before the queue is applied: sources of timed
  // events (touch scripts, the bot) push what is due this frame. Returns a token for RemoveFeeder.
  int AddFeeder(std::function<void()> feed);
  void RemoveFeeder(int token);
  // Screen pixels; the window sets it on start and resize. Non-positive sizes are ignored.
  void SetScreenSize(Vec2 size);
  std::size_t queuedCount() const { return _queue.size() - _head; }

  // ---- state of the current frame ----
  // The screen is one for the whole program (platform::Screen); these forward to it.
  Vec2 screenSize() const;
  // Touches in the order they went down.
  const std::vector<Touch>& touches() const { return _touches; }
  const Touch* FindTouch(int fingerId) const;
  bool GetKey(int keyCode) const;
  bool GetKeyDown(int keyCode) const;
  bool GetKeyUp(int keyCode) const;
  bool anyKey() const { return !_keysHeld.empty(); }
  bool anyKeyDown() const { return !_keysDown.empty(); }
  // The mouse is pointer 0 (the left button); other buttons are never pressed.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  // Last known position of pointer 0, pressed or not.
  Vec2 mousePosition() const { return _mousePosition; }

  // One input step; the engine runs it at the start of every frame.
  void Step();

 private:
  struct Queued {
    bool isKey = false;
    PointerEvent pointer;
    int key = 0;
    bool down = false;
  };
  struct Feeder {
    int token;
    std::function<void()> feed;
  };

  // False when the event has to wait for the next frame.
  bool Apply(const Queued& e);
  bool ApplyPointer(const PointerEvent& e);
  bool ApplyKey(int key, bool down);
  Touch* Find(int fingerId);

  Engine& _engine;
  int _systemToken = 0;
  std::vector<Queued> _queue;
  std::size_t _head = 0;
  std::vector<Feeder> _feeders;
  int _nextFeederToken = 1;
  std::vector<Touch> _touches;
  std::unordered_set<int> _ignoredFingers;  // went down past MaxTouches and not lifted yet
  std::vector<int> _keysHeld, _keysDown, _keysUp;
  Vec2 _mousePosition{0.f};
};

}  // namespace platform

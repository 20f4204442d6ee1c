#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {

class AudioSource;
class SilentAudioBackend;

// The audio of one engine: the back-end in use, the listener's volume and pause, and the audio
// clock that sources time their clips on. The clock is game time (it stands still at time scale
// 0) that also stops while the listener is paused; it advances at the start of each frame
// (FramePhase::Input), so during a frame it reads the frame's time.
class AudioSystem final : public EngineService {
 public:
  using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // The back-end new engines start with (default: SilentAudioBackend). Set once at start-up.
  static void UseBackend(BackendFactory factory);
  static void ResetStatics();

  AudioBackend& backend() { return *_backend; }
  // The silent back-end when it is the one in use (tests read its log), else null.
  SilentAudioBackend* silent() const;
  // Replaces the back-end; what played on the old one is stopped first.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  double clock() const { return _clock; }
  float listenerVolume() const { return _listenerVolume; }
  // Clamped to 0..1; playing voices follow at once.
  void SetListenerVolume(float volume);
  bool paused() const { return _paused; }
  // Pauses (or resumes) every voice and the audio clock.
  void SetPaused(bool paused);

  // Used by AudioSource (enabled sources, so listener changes reach their voices).
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  template <class F>
  void ForEachSource(F&& f);

  Engine& _engine;
  int _system = 0;
  std::unique_ptr<AudioBackend> _backend;
  std::vector<Ref<AudioSource>> _sources;
  double _clock = 0.0;
  float _listenerVolume = 1.f;
  bool _paused = false;
};

}  // namespace platform

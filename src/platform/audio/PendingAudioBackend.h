#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SdlAudioBackend;
class SdlAudioOpening;

// The back-end of an engine whose sound device is still opening (SdlAudioOpening): what is played
// meanwhile waits and starts, from its beginning, in the frame the device is ready, with the
// volume, loop and pause it has by then; what is stopped meanwhile never starts. From then on every
// call goes to the device, or, without one, to a silent back-end (one warning says why).
class PendingAudioBackend final : public AudioBackend {
 public:
  explicit PendingAudioBackend(std::shared_ptr<SdlAudioOpening> opening);
  ~PendingAudioBackend() override;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetLoop(int voice, bool loop) override;
  void SetPaused(int voice, bool paused) override;
  // Takes the device over once it is open.
  void Pump() override;

  // The device once it is taken over; null before that and without one.
  SdlAudioBackend* device() const { return _sdl; }
  bool settled() const { return _backend != nullptr; }
  int waitingCount() const { return static_cast<int>(_waiting.size()); }

 private:
  struct Waiting {
    int voice = 0;
    const AudioClip* clip = nullptr;
    float volume = 1.f;
    bool loop = false;
    bool paused = false;
  };
  // The back-end calls go to: null while the device is opening.
  AudioBackend* Settled();
  Waiting* FindWaiting(int voice);
  // A voice given out while waiting, as the back-end knows it.
  int Translate(int voice) const;

  std::shared_ptr<SdlAudioOpening> _opening;
  std::unique_ptr<AudioBackend> _backend;
  SdlAudioBackend* _sdl = nullptr;
  std::vector<Waiting> _waiting;
  std::vector<std::pair<int, int>> _started;  // waiting voice, the back-end's voice
  int _nextVoice = 1 << 30;                   // apart from the device's own voice numbers
};

}  // namespace platform

#pragma once

namespace platform {

class AudioClip;

// What a sound device must do: play a clip on a voice, and stop, re-volume, re-loop or pause
// that voice. Volumes arrive final (source volume x one-shot scale x listener volume, 0 when
// muted), in 0..1. Timing (is it still playing, where is it) is kept by AudioSource on the audio
// clock, so a back-end never reports back. Calls naming a voice that already ended, was stopped
// or never existed must be ignored.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` from its beginning; returns the new voice's id (> 0), or 0 when it cannot play.
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  // Called once a frame on the main thread, at the start of the frame.
  virtual void Pump() {}
};

}  // namespace platform

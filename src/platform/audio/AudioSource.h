#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/data/FieldVisitor.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class AudioSystem;

// Plays clips through the engine's audio back-end. Timing is kept on the audio clock (game time
// that also stops while the listener is paused): a clip started with Play() is playing until
// its length divided by `pitch` has passed, or for ever when looping. Pitch only stretches that
// timing (a back-end may not change the sound). One-shots play beside the main clip, do not
// count for isPlaying(), and are stopped by Stop() and when the source is disabled or destroyed.
// A source only plays while enabled and active; playOnAwake starts the clip each time it is
// enabled.
class AudioSource : public Behaviour {
  PT_REFLECT(platform, AudioSource)

 public:
  bool playOnAwake = true;

  AudioClip* clip() const { return _clip; }
  // Takes effect at the next Play(); the clip playing now goes on.
  void SetClip(AudioClip* clip) { _clip = clip; }
  float volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);  // negative or NaN counts as 0 (time stands still)
  bool loop() const { return _loop; }
  void SetLoop(bool loop);
  bool mute() const { return _mute; }
  void SetMute(bool mute);

  // Starts the clip from the beginning (a clip already playing restarts). Nothing without a clip.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once at volume x volumeScale beside whatever plays.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);

  bool isPlaying() const;
  // Position in the current clip in seconds (0 when stopped).
  float time() const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~AudioSource() override;

  // ---- used by AudioSystem ----
  void RefreshVolume();
  void ApplyListenerPause(bool paused);

 private:
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    int voice;
    float scale;
    double end;  // audio clock
  };

  AudioSystem* System() const;
  double Clock() const;
  // Clip seconds played since the start (not wrapped).
  double RawPosition() const;
  void Rebase(double position);
  float EffectiveVolume(float scale) const;
  void PruneOneShots();
  void StopVoices();

  AudioClip* _clip = nullptr;
  float _volume = 1.f;
  float _pitch = 1.f;
  bool _loop = false;
  bool _mute = false;

  State _state = State::Stopped;
  int _voice = 0;
  AudioClip* _playing = nullptr;  // the clip of the main voice
  // Position = _basePosition + (clock - _startClock) x pitch while playing; _basePosition alone
  // while paused. Rebased whenever pitch or loop change, so those never make the position jump.
  double _basePosition = 0.0;
  double _startClock = 0.0;
  std::vector<OneShot> _oneShots;
  bool _registered = false;
};

}  // namespace platform

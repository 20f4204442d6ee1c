#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace audio {

// A one-shot (or looping) sound object. A one-shot destroys its own object once its clip is over
// (the object goes back to the one-shot pool, see SoundSystem::CreateFx);
// a looping one lives until StopLoop(). Mutes itself while "SoundState" is 0.
class SoundFx : public platform::Behaviour {
  PT_REFLECT(audio, SoundFx)

 public:
  // The source it plays through; taken from its own object when not set.
  platform::Ref<platform::AudioSource> audioSource;

  void Play(platform::AudioClip* clip, float volume);
  void Play(platform::AudioClip* clip);
  void PlayLoop(platform::AudioClip* clip, float volume);
  void StopLoop();
  void KillSoundFx();
  void UpdateSound();

  void Fields(platform::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::AudioSource* Source();
  void PlayOnce(platform::AudioClip* clip);
};

}  // namespace audio

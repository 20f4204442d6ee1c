#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace audio {

// Plays the group "BackgroundMusic" on its source (looping is the source's own setting) and mutes
// it while "MusicState" is 0.
class BackgroundSound : public platform::Behaviour {
  PT_REFLECT(audio, BackgroundSound)

 public:
  // The latest one created, or null.
  static BackgroundSound* Instance();
  static void ResetStatics();

  platform::Ref<platform::AudioSource> src;

  void SetBackground();
  void UpdateMusic();

  void Fields(platform::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace audio

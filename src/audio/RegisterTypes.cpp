/*
 * Adds the audio behaviours and the sound configuration to the type registry, binding by string
 * the methods that can be looked up by name.
 */
#include "audio/RegisterTypes.h"

#include "audio/BGMusic.h"
#include "audio/BackgroundMusic.h"
#include "audio/BackgroundSound.h"
#include "audio/PlaySoundAction.h"
#include "audio/SoundConfig.h"
#include "audio/SoundFx.h"
#include "audio/SoundSystem.h"
#include "platform/data/TypeRegistry.h"

namespace audio {

void RegisterTypes(platform::TypeRegistry& registry) {
  // audio
  registry.Add<BGMusic>().Method("ClearSounds", &BGMusic::ClearSounds);
  registry.Add<BackgroundMusic>();
  // UpdateMusic can be reached by this name as well as through the callback list joined in Awake.
  registry.Add<BackgroundSound>()
      .Method("SetBackground", &BackgroundSound::SetBackground)
      .Method("UpdateMusic", &BackgroundSound::UpdateMusic);
  registry.Add<PlaySoundAction>().Method("Fire", &PlaySoundAction::Fire);
  registry.Add<SoundConfig>();
  // StopLoop and KillSoundFx both end in destroying the effect's object.
  registry.Add<SoundFx>()
      .Method("StopLoop", &SoundFx::StopLoop)
      .Method("KillSoundFx", &SoundFx::KillSoundFx)
      .Method("UpdateSound", &SoundFx::UpdateSound);
  registry.Add<SoundSystem>();
}

}  // namespace audio

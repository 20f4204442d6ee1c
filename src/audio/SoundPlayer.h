#pragma once
#include <string_view>

#include "platform/scene/CallbackList.h"

namespace audio {

class SoundSystem;
struct SoundContainer;

// Static entry point for game code: forwards to the scene's SoundSystem and does nothing while
// there is none (or it was destroyed). The group name "-" means "no sound" for the play/loop calls.
class SoundPlayer {
 public:
  static void PlaySoundFx(std::string_view soundName);
  static void PlayLoopFX(std::string_view soundName);
  static void StopLoopFX(std::string_view soundName);
  static void PlayNotRepeatSoundFx(std::string_view soundName);
  static void PlayNotPlaying(std::string_view soundName);
  // A random container of the group, or nullptr.
  static const SoundContainer* getContainer(std::string_view name);
  static void SetSoundEnabled(bool soundEnabled);
  static void SetMusicEnabled(bool musicEnabled);  // does nothing

  // Uses the first SoundSystem found in the loaded scenes.
  static void Initialize();
  static void Initialize(SoundSystem* system);
  // Re-applies "MusicState" then "SoundState" to live music sources and effects.
  static void InvokeEvents();

  // The live sound system, or nullptr.
  static SoundSystem* soundSystem();

  // Parameterless notifications that live effects and music sources subscribe to.
  static platform::CallbackList<>& UpdateSound();
  static platform::CallbackList<>& UpdateMusic();

  static void ResetStatics();
};

}  // namespace audio

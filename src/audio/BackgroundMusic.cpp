/*
 * Keeps its object across scene loads and, if the stored flag is 0, mutes that object's audio
 * source; a missing flag counts as enabled.
 */
#include "audio/BackgroundMusic.h"

#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"

namespace audio {

void BackgroundMusic::Awake() {
  platform::Engine::Current().DontDestroyOnLoad(gameObject());
  if (platform::Prefs::HasKey("music_enabled") && platform::Prefs::GetInt("music_enabled", 1) == 0) {
    if (auto* source = GetComponent<platform::AudioSource>()) source->SetMute(true);
  }
}

}  // namespace audio

/*
 * Drives one music source: SetBackground picks a random clip and starts it, and UpdateMusic sets
 * the mute from the stored "MusicState". Either SoundSystem::Awake or Start here calls
 * SetBackground, depending on which object wakes first. Between Awake and OnDestroy the object
 * listens to SoundPlayer::UpdateMusic, so a changed preference reaches it when that list is
 * invoked.
 */
#include "audio/BackgroundSound.h"

#include "audio/SoundPlayer.h"
#include "audio/SoundSystem.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"

namespace audio {

namespace {
platform::Ref<BackgroundSound>& InstanceRef() {
  static platform::Ref<BackgroundSound> instance;
  return instance;
}
}  // namespace

BackgroundSound* BackgroundSound::Instance() { return InstanceRef().Get(); }
void BackgroundSound::ResetStatics() { InstanceRef().Reset(); }

void BackgroundSound::Fields(platform::FieldVisitor& v) { v.Field("src", src); }

void BackgroundSound::Awake() {
  InstanceRef() = platform::Ref<BackgroundSound>(this);
  SoundPlayer::UpdateMusic().AddListener(platform::Action<>(this, &BackgroundSound::UpdateMusic));
  // The subscription only covers later notifications, so the stored state is applied once by hand.
  UpdateMusic();
}

void BackgroundSound::Start() {
  // The sound system starts the music when it wakes after this object; when it woke first,
  // start it here.
  SoundSystem* system = SoundPlayer::soundSystem();
  // The isPlaying test keeps a track that SoundSystem::Awake has already started from being
  // restarted with another random clip.
  if (system && system->isInit && !(src && src->isPlaying())) SetBackground();
}

void BackgroundSound::OnDestroy() {
  // Without this the list would keep an action bound to a destroyed object.
  SoundPlayer::UpdateMusic().RemoveListener(platform::Action<>(this, &BackgroundSound::UpdateMusic));
}

void BackgroundSound::UpdateMusic() {
  if (src) src->SetMute(platform::Prefs::GetInt("MusicState", 1) == 0);
}

void BackgroundSound::SetBackground() {
  if (!src) return;
  const SoundContainer* container = SoundPlayer::getContainer("BackgroundMusic");
  if (!container) return;
  platform::AudioClip* clip = nullptr;
  if (!container->clips.empty())
    clip = container
               ->clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(container->clips.size())))];
  src->SetClip(clip);
  src->SetVolume(container->Volume);
  src->Play();
}

}  // namespace audio

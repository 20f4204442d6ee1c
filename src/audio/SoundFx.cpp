/*
 * Plays a clip through an audio source and ties the life of the whole object to it. One-shots go
 * through PlayOnce, which schedules the destruction, while PlayLoop schedules none and leaves that
 * to StopLoop or KillSoundFx. From Awake to OnDestroy the effect listens to
 * SoundPlayer::UpdateSound, so its mute follows "SoundState" while it plays.
 */
#include "audio/SoundFx.h"

#include "audio/SoundPlayer.h"
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RefCodec.h"

namespace audio {

namespace {
// A one-shot lingers this long after its clip so the tail is never cut.
constexpr float kKillMargin = 0.1f;
}  // namespace

void SoundFx::Fields(platform::FieldVisitor& v) { v.Field("audioSource", audioSource); }

void SoundFx::Awake() {
  SoundPlayer::UpdateSound().AddListener(platform::Action<>(this, &SoundFx::UpdateSound));
  UpdateSound();
}

void SoundFx::OnDestroy() {
  SoundPlayer::UpdateSound().RemoveListener(platform::Action<>(this, &SoundFx::UpdateSound));
}

platform::AudioSource* SoundFx::Source() {
  // The lookup result is kept, so the component search runs again only while the reference is
  // empty or its source is gone.
  if (!audioSource) audioSource = GetComponent<platform::AudioSource>();
  return audioSource.Get();
}

void SoundFx::UpdateSound() {
  if (platform::AudioSource* src = Source()) src->SetMute(platform::Prefs::GetInt("SoundState", 1) == 0);
}

void SoundFx::Play(platform::AudioClip* clip, float volume) {
  // PlayOnce reads the clip's length, so a null clip has to stop here.
  if (!clip) return;
  if (platform::AudioSource* src = Source()) src->SetVolume(volume);
  PlayOnce(clip);
}

void SoundFx::Play(platform::AudioClip* clip) {
  if (!clip) return;
  PlayOnce(clip);
}

void SoundFx::PlayOnce(platform::AudioClip* clip) {
  if (platform::AudioSource* src = Source()) {
    src->SetClip(clip);
    src->SetLoop(false);
    src->Play();
  }
  // Scheduled even when there is no source, so the object does not linger. A clip of 1.5 seconds
  // gives a delay of 1.6.
  platform::Engine::Current().Destroy(gameObject(), clip->length() + kKillMargin);
}

void SoundFx::PlayLoop(platform::AudioClip* clip, float volume) {
  if (!clip) return;
  platform::AudioSource* src = Source();
  if (!src) return;
  src->SetClip(clip);
  src->SetVolume(volume);
  src->SetLoop(true);
  src->Play();
}

void SoundFx::StopLoop() { KillSoundFx(); }

void SoundFx::KillSoundFx() { platform::Engine::Current().Destroy(gameObject()); }

}  // namespace audio

/*
 * Keeps one process-wide state, made of a reference to the current sound system and two callback
 * lists, and forwards static calls to that system. SoundSystem::Awake registers itself through
 * Initialize(system). The lists do not depend on a system, so effects and music can subscribe
 * before one exists.
 */
#include "audio/SoundPlayer.h"

#include "audio/SoundSystem.h"
#include "platform/scene/Engine.h"

namespace audio {

namespace {

struct PlayerState {
  platform::Ref<SoundSystem> system;
  platform::CallbackList<> updateSound;
  platform::CallbackList<> updateMusic;
};

PlayerState& State() {
  // Built on first use, so callers do not depend on the order in which static objects are
  // initialised.
  static PlayerState state;
  return state;
}

// "-" is the editor's way of saying "no sound".
bool IsNoSound(std::string_view name) { return name == "-"; }

}  // namespace

SoundSystem* SoundPlayer::soundSystem() { return State().system.Get(); }

platform::CallbackList<>& SoundPlayer::UpdateSound() { return State().updateSound; }
platform::CallbackList<>& SoundPlayer::UpdateMusic() { return State().updateMusic; }

void SoundPlayer::PlaySoundFx(std::string_view soundName) {
  if (IsNoSound(soundName)) return;
  if (SoundSystem* s = soundSystem()) s->PlaySoundFx(soundName);
}

void SoundPlayer::PlayLoopFX(std::string_view soundName) {
  if (IsNoSound(soundName)) return;
  if (SoundSystem* s = soundSystem()) s->PlayLoopFx(soundName);
}

void SoundPlayer::StopLoopFX(std::string_view soundName) {
  if (IsNoSound(soundName)) return;
  if (SoundSystem* s = soundSystem()) s->StopLoop(soundName);
}

void SoundPlayer::PlayNotRepeatSoundFx(std::string_view soundName) {
  if (SoundSystem* s = soundSystem()) s->PlayNotRepeatSoundFx(soundName);
}

void SoundPlayer::PlayNotPlaying(std::string_view soundName) {
  if (SoundSystem* s = soundSystem()) s->PLayNotPlaying(soundName);
}

// The result points into a configuration's SoundsList, so it is valid only while that list stays
// unchanged.
const SoundContainer* SoundPlayer::getContainer(std::string_view name) {
  SoundSystem* s = soundSystem();
  return s ? s->GetContainer(name) : nullptr;
}

void SoundPlayer::SetSoundEnabled(bool soundEnabled) {
  if (SoundSystem* s = soundSystem()) s->SetSoundEnabled(soundEnabled);
}

void SoundPlayer::SetMusicEnabled(bool) {}

void SoundPlayer::Initialize() {
  platform::Engine* engine = platform::Engine::TryCurrent();
  // With no engine, or no system found, this stores null and the forwarding calls do nothing until
  // a system registers.
  Initialize(engine ? engine->FindObjectOfType<SoundSystem>() : nullptr);
}

void SoundPlayer::Initialize(SoundSystem* system) { State().system = platform::Ref<SoundSystem>(system); }

// The listeners read their state from Prefs, so new values must be written before this call.
void SoundPlayer::InvokeEvents() {
  State().updateMusic.Invoke();
  State().updateSound.Invoke();
}

void SoundPlayer::ResetStatics() {
  State().system.Reset();
  // Objects that are still alive lose their subscription too and hear nothing more until something
  // adds them again.
  State().updateSound.RemoveAllListeners();
  State().updateMusic.RemoveAllListeners();
}

}  // namespace audio

/*
 * Moves audio sources between two containers: a source sits in inGame under its group key while it
 * loops, and its reference goes to sources when it is stopped. Play reads the clip list and volume
 * through SoundPlayer, so it needs a live sound system, while Stop and ClearSounds work without
 * one. Instance() returns the object that woke last.
 */
#include "audio/BGMusic.h"

#include "audio/SoundPlayer.h"
#include "audio/SoundSystem.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"

namespace audio {

namespace {
platform::Ref<BGMusic>& InstanceRef() {
  static platform::Ref<BGMusic> instance;
  return instance;
}
}  // namespace

BGMusic* BGMusic::Instance() { return InstanceRef().Get(); }
void BGMusic::ResetStatics() { InstanceRef().Reset(); }

void BGMusic::Awake() { InstanceRef() = platform::Ref<BGMusic>(this); }

// Pops idle references until one still points to a live source, dropping the dead ones on the way.
// Only when the pool runs out is a new component added.
platform::AudioSource* BGMusic::TakeSource() {
  while (!sources.empty()) {
    platform::AudioSource* s = sources.back().Get();
    sources.pop_back();
    if (s) return s;
  }
  auto* s = gameObject()->AddComponent<platform::AudioSource>();
  s->playOnAwake = false;
  return s;
}

void BGMusic::Play(std::string_view key) {
  auto it = inGame.find(key);
  if (it != inGame.end()) {
    // A key whose source still exists counts as playing, so a second Play neither restarts the
    // loop nor draws another clip.
    if (it->second) return;
    inGame.erase(it);  // its source was removed from outside
  }
  const SoundContainer* container = SoundPlayer::getContainer(key);
  if (!container) return;
  platform::AudioSource* source = TakeSource();
  source->SetVolume(container->Volume);
  platform::AudioClip* clip = nullptr;
  if (!container->clips.empty())
    clip = container
               ->clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(container->clips.size())))];
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  inGame.emplace(std::string(key), platform::Ref<platform::AudioSource>(source));
}

void BGMusic::Stop(std::string_view key) {
  auto it = inGame.find(key);
  if (it == inGame.end()) return;
  if (platform::AudioSource* s = it->second.Get()) {
    s->Stop();
    sources.push_back(it->second);
  }
  inGame.erase(it);
}

void BGMusic::ClearSounds() {
  for (auto& [key, ref] : inGame) {
    if (platform::AudioSource* s = ref.Get()) {
      s->Stop();
      sources.push_back(ref);
    }
  }
  inGame.clear();
}

}  // namespace audio

/*
 * Turns group names into playing effect objects. Awake indexes the groups, prewarms the pool,
 * registers with SoundPlayer and then sets isInit, which the play methods test before doing
 * anything. Playing by name draws a random container, then a clip, and passes the clip with that
 * container's volume to PlaySoundFxReturn or PlayLoop, where "sound_enabled" is checked. The index
 * stores pointers into the SoundConfig objects, so their SoundsList must not change while the
 * index is in use.
 */
#include "audio/SoundSystem.h"

#include <stdexcept>

#include "audio/BackgroundSound.h"
#include "audio/SoundPlayer.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"

namespace audio {

namespace {

// Decides whether new effects are created; muting an existing effect goes by "SoundState" in
// SoundFx.
constexpr std::string_view kSoundEnabled = "sound_enabled";
// Given its initial value in Awake here and read by BackgroundMusic when that object wakes.
constexpr std::string_view kMusicEnabled = "music_enabled";
constexpr std::string_view kOldSoundPrefix = "OldSoundName_";

template <class T>
const T* RandomOf(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

// Null has two causes: the container has no clips, or the entry drawn is itself absent. Callers
// handle both the same way.
platform::AudioClip* RandomClip(const SoundContainer& container) {
  const auto* clip = RandomOf(container.clips);
  return clip ? *clip : nullptr;
}

// The one-shot object used when no template is named: an AudioSource that waits to be told, and
// a SoundFx playing through it.
void BuildPlainOneShot(platform::GameObject& root) {
  auto* source = root.AddComponent<platform::AudioSource>();
  source->playOnAwake = false;
  root.AddComponent<SoundFx>()->audioSource = platform::Ref<platform::AudioSource>(source);
}

}  // namespace

void SoundSystem::Fields(platform::FieldVisitor& v) {
  v.Field("_oneShotTemplate", _oneShotTemplate);
  v.Field("_collections", _collections);
  v.FieldNotNegative("_oneShotPrewarm", _oneShotPrewarm);
}

void SoundSystem::Awake() {
  // Only a missing key is written, so a stored 0 survives. SoundEnabled() falls back to 0, so
  // without this a first run would create no effects.
  if (!platform::Prefs::HasKey(kSoundEnabled)) platform::Prefs::SetInt(kSoundEnabled, 1);
  if (!platform::Prefs::HasKey(kMusicEnabled)) platform::Prefs::SetInt(kMusicEnabled, 1);
  // Must come before SetBackground below, which asks SoundPlayer for a group and so needs both the
  // index and the registration done.
  Index();
  platform::ObjectPool::Of(platform::Engine::Current()).Prewarm(OneShotTemplate(), _oneShotPrewarm);
  SoundPlayer::Initialize(this);
  isInit = true;
  // Null when the music object has not woken yet; its own Start then begins the music.
  if (BackgroundSound* music = BackgroundSound::Instance()) music->SetBackground();
}

void SoundSystem::Index() {
  // Starting from an empty map keeps a repeated call from listing the same containers twice.
  nameToSoundList.clear();
  std::vector<const SoundConfig*> configs;
  for (const auto& c : _collections)
    if (c) configs.push_back(c.get());
  if (_collections.empty()) {
    // A failed lookup is only logged: the system still wakes, with an empty index, and playing by
    // name finds no group.
    try {
      configs.push_back(foundation::ObjectConfig::GetConfig<SoundConfig>());
    } catch (const std::exception& e) {
      platform::Log::Warning(std::string("SoundSystem: no sound groups (") + e.what() + ")");
    }
  }
  for (const SoundConfig* config : configs) {
    for (const SoundContainer& container : config->SoundsList) {
      auto it = nameToSoundList.find(container.Key);
      if (it == nameToSoundList.end()) it = nameToSoundList.emplace(container.Key, SoundList{}).first;
      // Two configurations that each define "Hit" give one group holding two pointers, each
      // container keeping its own volume and clips.
      it->second.push_back(&container);
    }
  }
}

const SoundSystem::SoundList* SoundSystem::FindGroup(std::string_view soundName) const {
  auto it = nameToSoundList.find(soundName);
  return it == nameToSoundList.end() ? nullptr : &it->second;
}

// The draw is among containers, not clips, so with one container of 1 clip and another of 3, the
// four clips need not be equally likely.
const SoundContainer* SoundSystem::GetContainer(std::string_view soundNam) const {
  const SoundList* group = FindGroup(soundNam);
  if (!group) return nullptr;
  const auto* container = RandomOf(*group);
  return container ? *container : nullptr;
}

bool SoundSystem::SoundEnabled() const { return platform::Prefs::GetInt(kSoundEnabled, 0) == 1; }

void SoundSystem::SetSoundEnabled(bool soundEnabled) { platform::Prefs::SetInt(kSoundEnabled, soundEnabled ? 1 : 0); }

void SoundSystem::SetMusicEnabled(bool) {}

const platform::GameObject* SoundSystem::OneShotTemplate() {
  if (!_oneShotTemplate.empty()) {
    if (!_template) _template = platform::Resources::LoadTemplate(_oneShotTemplate);
    // The loaded template is cached, and it is accepted only if it carries a SoundFx.
    if (_template && _template->GetComponent<SoundFx>()) return _template;
    if (_template)
      platform::Log::Error("SoundSystem: template \"" + _oneShotTemplate +
                           "\" has no SoundFx; using plain one-shot objects");
    else  // the loader has said why
      platform::Log::Warning("SoundSystem: no template \"" + _oneShotTemplate + "\"; using plain one-shot objects");
    // Clearing the path means the problem is logged once, and later calls go straight to the plain
    // template.
    _oneShotTemplate.clear();
    _template = nullptr;
  }
  return platform::ObjectPool::Of(platform::Engine::Current()).CodeTemplate("SoundFx", &BuildPlainOneShot);
}

SoundFx* SoundSystem::CreateFx() {
  // OneShotTemplate() only hands out templates with a SoundFx, which the callers rely on when they
  // use the result unchecked.
  return platform::ObjectPool::Of(platform::Engine::Current()).Take(OneShotTemplate())->GetComponent<SoundFx>();
}

void SoundSystem::PlaySoundFx(std::string_view soundName) {
  if (!isInit) return;
  const SoundContainer* container = GetContainer(soundName);
  if (!container) return;
  PlaySoundFx(RandomClip(*container), container->Volume);
}

void SoundSystem::PlaySoundFx(platform::AudioClip* clip, float volume) { PlaySoundFxReturn(clip, volume); }

SoundFx* SoundSystem::PlaySoundFxReturn(platform::AudioClip* clip, float volume) {
  // Tested before CreateFx so that no object is taken in vain. A one-shot given a null clip would
  // not schedule its own destruction either.
  if (!isInit || !SoundEnabled() || !clip) return nullptr;
  SoundFx* fx = CreateFx();
  fx->Play(clip, volume);
  return fx;
}

void SoundSystem::PlayLoopFx(std::string_view soundName) {
  if (!isInit) return;
  const SoundContainer* container = GetContainer(soundName);
  if (!container) return;
  PlayLoop(RandomClip(*container), soundName, container->Volume);
}

void SoundSystem::PlayLoop(platform::AudioClip* clip, std::string_view key, float volume) {
  if (!isInit) return;
  auto it = fxloop.find(key);
  if (it != fxloop.end()) {
    // A live loop keeps its key: a second call leaves it running, even if the clip or volume
    // differs.
    if (it->second) return;
    fxloop.erase(it);  // its object died without StopLoop: the key is free again
  }
  if (!SoundEnabled() || !clip) return;
  SoundFx* fx = CreateFx();
  fx->PlayLoop(clip, volume);
  fxloop.emplace(std::string(key), platform::Ref<SoundFx>(fx));
}

void SoundSystem::StopLoop(std::string_view key) {
  auto it = fxloop.find(key);
  if (it == fxloop.end()) return;
  if (SoundFx* fx = it->second.Get()) platform::Engine::Current().Destroy(fx->gameObject());
  // Erased whether or not the effect was still alive, so the key can start a new loop.
  fxloop.erase(it);
}

// Avoids playing the same clip twice running by storing the last clip's name in Prefs, one entry
// per group, so the memory outlasts the scene. With clips a, b and c and a stored "b", the draw is
// between a and c. The comparison is by name, so different clips sharing a name count as one.
void SoundSystem::PlayNotRepeatSoundFx(std::string_view soundName) {
  if (!isInit) return;
  const SoundContainer* container = GetContainer(soundName);
  if (!container) return;
  std::vector<platform::AudioClip*> candidates;
  for (platform::AudioClip* clip : container->clips)
    if (clip) candidates.push_back(clip);
  if (candidates.empty()) return;
  if (candidates.size() < 2) {
    PlaySoundFx(soundName);
    return;
  }
  // For the group "Hit" the key is "OldSoundName_Hit".
  std::string key = std::string(kOldSoundPrefix) + std::string(soundName);
  const std::string last = platform::Prefs::GetString(key, "_");
  std::vector<platform::AudioClip*> fresh;
  for (platform::AudioClip* clip : candidates)
    if (clip->name != last) fresh.push_back(clip);
  // Every candidate carries the last name (clips of one name): any of them beats silence.
  const std::vector<platform::AudioClip*>& pool = fresh.empty() ? candidates : fresh;
  // The pool cannot be empty here, as there are at least two candidates to fall back on, so the
  // result of RandomOf can be dereferenced.
  platform::AudioClip* chosen = *RandomOf(pool);
  platform::Prefs::SetString(key, chosen->name);
  PlaySoundFx(chosen, container->Volume);
}

void SoundSystem::PLayNotPlaying(std::string_view soundName) {
  if (!isInit) return;
  // One-shots destroy themselves when they finish, so their dead references are cleared out on
  // each call.
  std::erase_if(playingClips, [](const auto& entry) { return !entry.second; });
  const SoundContainer* container = GetContainer(soundName);
  if (!container) return;
  platform::AudioClip* clip = RandomClip(*container);
  auto it = playingClips.find(soundName);
  if (it != playingClips.end()) {
    SoundFx* fx = it->second.Get();
    platform::AudioSource* src = fx ? fx->audioSource.Get() : nullptr;
    // Only drawing the clip that is still playing suppresses the sound; another clip of the same
    // group starts alongside it.
    if (src && src->clip() == clip && src->isPlaying()) return;
  }
  platform::Ref<SoundFx> played(PlaySoundFxReturn(clip, container->Volume));
  // When nothing was played this stores an empty reference, which the cleanup at the top of the
  // next call removes.
  playingClips.insert_or_assign(std::string(soundName), played);
}

}  // namespace audio

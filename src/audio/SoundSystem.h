#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundConfig.h"
#include "audio/SoundContainer.h"
#include "audio/SoundFx.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace audio {

// The scene's sound effects: indexes the groups of its sound configurations and plays them on
// fresh one-shot objects. Game code reaches it through SoundPlayer.
class SoundSystem : public platform::Behaviour {
  PT_REFLECT(audio, SoundSystem)

 public:
  using SoundList = std::vector<const SoundContainer*>;

  // Group name → every container with that key, in configuration order then list order.
  std::map<std::string, SoundList, std::less<>> nameToSoundList;
  // Group name → the effect last started by PLayNotPlaying.
  std::map<std::string, platform::Ref<SoundFx>, std::less<>> playingClips;
  // Loop key → the running looping effect.
  std::map<std::string, platform::Ref<SoundFx>, std::less<>> fxloop;
  bool isInit = false;

  void PlaySoundFx(std::string_view soundName);
  void PlaySoundFx(platform::AudioClip* clip, float volume);
  void PlayLoopFx(std::string_view soundName);
  void PlayLoop(platform::AudioClip* clip, std::string_view key, float volume);
  void StopLoop(std::string_view key);
  void PlayNotRepeatSoundFx(std::string_view soundName);
  void PLayNotPlaying(std::string_view soundName);
  // The new effect object, or null when nothing was played.
  SoundFx* PlaySoundFxReturn(platform::AudioClip* clip, float volume);
  // A random container of the group, or null.
  const SoundContainer* GetContainer(std::string_view soundNam) const;
  // Writes "sound_enabled" as 1 or 0.
  void SetSoundEnabled(bool soundEnabled);
  void SetMusicEnabled(bool musicEnabled);  // does nothing

  // For scenes built in code; takes effect when the component wakes.
  void SetCollections(std::vector<platform::AssetRef<SoundConfig>> collections) {
    _collections = std::move(collections);
  }
  void SetOneShotTemplate(std::string path) { _oneShotTemplate = std::move(path); }

  void Fields(platform::FieldVisitor& v) override;
  void Awake() override;

 private:
  const SoundList* FindGroup(std::string_view soundName) const;
  bool SoundEnabled() const;
  // A one-shot object from the pool of the one-shot template (released when its clip is over).
  SoundFx* CreateFx();
  const platform::GameObject* OneShotTemplate();
  void Index();

  // Template of the one-shot object ("Templates/..."); empty: a plain object with an AudioSource
  // and a SoundFx is made in code.
  std::string _oneShotTemplate;
  // Sound configurations to index; when empty, the registry's SoundConfig is used.
  std::vector<platform::AssetRef<SoundConfig>> _collections;

  // One-shot objects made ready when the system wakes, so the first effects make none.
  int _oneShotPrewarm = 16;

  const platform::GameObject* _template = nullptr;  // loaded template (lives for the run)
};

}  // namespace audio

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/BGMusic.h"
#include "audio/BackgroundSound.h"
#include "audio/SoundConfig.h"
#include "audio/SoundFx.h"
#include "audio/SoundPlayer.h"
#include "audio/SoundSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/data/Json.h"
#include "platform/scene/SceneBuilder.h"
#include "support/SceneFixture.h"

namespace audio_test {

inline void ResetAudioStatics() {
  audio::SoundPlayer::ResetStatics();
  audio::BackgroundSound::ResetStatics();
  audio::BGMusic::ResetStatics();
}

// A scene on the silent audio back-end with the game's clips registered (lengths only).
class SoundTest : public testing_support::SceneTest {
 protected:
  SoundTest() {
    ResetAudioStatics();
    platform::RegisterGameClips(false);
  }
  ~SoundTest() override {
    ShutDown();
    ResetAudioStatics();
  }

  // A sound system in the current engine over `configs` (none: the registry's SoundConfig from the test content).
  audio::SoundSystem* MakeSystem(std::vector<const audio::SoundConfig*> configs = {}) {
    platform::GameObject* go = platform::Engine::Current().CreateGameObject("Sounds");
    go->SetActive(false);  // fields first, then wake it
    auto* system = go->AddComponent<audio::SoundSystem>();
    std::vector<platform::AssetRef<audio::SoundConfig>> refs;
    for (const audio::SoundConfig* c : configs) refs.emplace_back(const_cast<audio::SoundConfig*>(c));
    system->SetCollections(std::move(refs));
    go->SetActive(true);
    return system;
  }

  // A configuration made in code: { key, volume, clip names ("" = absent) }.
  struct Group {
    std::string key;
    float volume;
    std::vector<std::string> clips;
  };
  const audio::SoundConfig* MakeConfig(const std::vector<Group>& groups) {
    auto config = std::make_unique<audio::SoundConfig>();
    for (const Group& g : groups) {
      audio::SoundContainer c;
      c.Key = g.key;
      c.Volume = g.volume;
      for (const std::string& name : g.clips)
        c.clips.push_back(name.empty() ? nullptr : platform::AudioClip::Find(name));
      config->SoundsList.push_back(std::move(c));
    }
    _configs.push_back(std::move(config));
    return _configs.back().get();
  }

  // Builds a tree from JSON at the scene root and wakes it.
  platform::GameObject* Build(const char* json) {
    platform::SceneBuilder builder(engine(), "sound_test.json");
    platform::GameObject* root = builder.Build(platform::Json::parse(json), nullptr, engine().activeScene(), false);
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    engine().WakeTree(root);
    return root;
  }

  platform::SilentAudioBackend& Silent() { return *engine().Service<platform::AudioSystem>().silent(); }
  // Clip names in play order.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& r : Silent().played()) out.push_back(r.clip);
    return out;
  }
  std::vector<audio::SoundFx*> Effects() { return engine().FindObjectsOfType<audio::SoundFx>(); }

 private:
  // Configurations outlive the engine's objects (the system keeps pointers into them).
  std::vector<std::unique_ptr<audio::SoundConfig>> _configs;
};

}  // namespace audio_test

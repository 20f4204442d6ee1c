#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace audio {

// Plays several sound groups as loops at once, one audio source per group, on its own object.
// Stopped sources go back to a pool and are reused.
class BGMusic : public platform::Behaviour {
  PT_REFLECT(audio, BGMusic)

 public:
  static BGMusic* Instance();
  static void ResetStatics();

  std::map<std::string, platform::Ref<platform::AudioSource>, std::less<>> inGame;
  std::vector<platform::Ref<platform::AudioSource>> sources;  // idle ones; the back is the top

  void Play(std::string_view key);
  void Stop(std::string_view key);
  void ClearSounds();

  void Awake() override;

 private:
  platform::AudioSource* TakeSource();
};

}  // namespace audio

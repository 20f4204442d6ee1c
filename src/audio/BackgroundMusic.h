#pragma once
#include "platform/scene/Behaviour.h"

namespace audio {

// The music object: kept alive across scene loads; muted at creation when "music_enabled" is 0.
class BackgroundMusic : public platform::Behaviour {
  PT_REFLECT(audio, BackgroundMusic)

 public:
  void Awake() override;
};

}  // namespace audio

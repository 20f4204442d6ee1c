#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace audio {

// Plays a sound group when fired (bind Fire from a trigger's callback list in data).
class PlaySoundAction : public platform::Behaviour {
  PT_REFLECT(audio, PlaySoundAction)

 public:
  void Fire();
  void SetClipName(std::string name) { _clipName = std::move(name); }

  void Fields(platform::FieldVisitor& v) override;

 private:
  std::string _clipName = "-";
};

}  // namespace audio

#pragma once
#include <vector>

#include "audio/SoundContainer.h"
#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace audio {

// A set of sound groups. Several configurations may define containers under the same key; the
// sound system merges them into one group.
class SoundConfig : public foundation::ObjectConfig {
  PT_REFLECT(audio, SoundConfig)

 public:
  std::vector<SoundContainer> SoundsList;

  void Fields(platform::FieldVisitor& v) override { v.Field("SoundsList", SoundsList); }
};

}  // namespace audio

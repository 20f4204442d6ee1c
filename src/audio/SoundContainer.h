#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/data/FieldVisitor.h"

namespace audio {

// One sound group entry: clips that share a volume, addressed by the group name `Key`.
// Clip entries may be absent (null in data).
struct SoundContainer {
  std::string Key;
  float Volume = 1.f;
  std::vector<platform::AudioClip*> clips;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Key", Key);
    v.Field("Volume", Volume);
    v.Field("clips", clips);
  }
};

}  // namespace audio

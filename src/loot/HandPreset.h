#pragma once
#include <vector>

#include "loot/Hand.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Where each hand is mounted at one strength level.
class HandPreset {
 public:
  struct Container {
    platform::Ref<loot::Hand> Hand;
    platform::Ref<platform::Transform> Root;
    void Fields(platform::FieldVisitor& v) {
      v.Field("Hand", Hand);
      v.Field("Root", Root);
    }
  };

  std::vector<Container> Containers;
  platform::CallbackList<> OnApplied;

  // Mounts every listed hand on its root (at the root's origin, with no world rotation), then
  // raises OnApplied.
  void Apply();

  void Fields(platform::FieldVisitor& v) {
    v.Field("Containers", Containers);
    v.Field("OnApplied", OnApplied);
  }
};

}  // namespace loot

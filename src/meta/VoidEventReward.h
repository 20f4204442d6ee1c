#pragma once
#include "foundation/assets/GameEvents.h"
#include "meta/IReward.h"
#include "platform/data/AssetRef.h"

namespace meta {

// Raises an event asset.
class VoidEventReward : public IReward {
  PT_REFLECT(meta, VoidEventReward)

 public:
  platform::AssetRef<foundation::VoidEvent> _event;

  void TakeReward() override {
    if (_event) _event->Invoke();
  }
  void Fields(platform::FieldVisitor& v) override { v.Field("_event", _event); }
};

// Raises an int event asset with the asset's own value.
class IntEventReward : public IReward {
  PT_REFLECT(meta, IntEventReward)

 public:
  platform::AssetRef<foundation::IntEvent> _event;

  void TakeReward() override {
    if (_event) _event->Invoke();
  }
  void Fields(platform::FieldVisitor& v) override { v.Field("_event", _event); }
};

}  // namespace meta

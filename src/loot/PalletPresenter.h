#pragma once
#include "loot/LootStorage.h"
#include "platform/scene/RefCodec.h"
#include "utilities/views/IntCounterView.h"

namespace loot {

// Shows the worth of what lies on a pallet: the sum of its items' costs, refreshed on every change.
class PalletPresenter : public platform::Behaviour {
  PT_REFLECT(loot, PalletPresenter)

 public:
  platform::Ref<LootStorage> _storage;
  platform::Ref<utilities::IntCounterView> _intCounter;

  void UpdateCounter();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_storage", _storage);
    v.Field("_intCounter", _intCounter);
  }

 private:
  platform::Ref<LootStorage> _subscribed;
};

}  // namespace loot

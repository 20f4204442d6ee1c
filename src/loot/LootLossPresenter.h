#pragma once
#include "loot/ILootDropPresenter.h"
#include "platform/scene/Behaviour.h"

namespace loot {

// Lets the item fall where it is; the delivery never completes.
class LootLossPresenter : public platform::Behaviour, public ILootDropPresenter {
  PT_REFLECT(loot, LootLossPresenter)

 public:
  void OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) override;
  bool HandsOverAtOnce() const override { return true; }  // it never completes
};

}  // namespace loot

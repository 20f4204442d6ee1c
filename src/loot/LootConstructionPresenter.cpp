/*
 * Delivers an item by throwing it at the target point. OnDrop starts the flight and hands Land the
 * presenter and the completion; on landing the completion runs first, then the item is switched
 * off, and a building, if there is one, receives one element before the item is destroyed.
 */
#include "loot/LootConstructionPresenter.h"

#include "loot/Loot.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace loot {

void LootConstructionPresenter::SetBuilding(platform::Component* building) {
  auto* typed = dynamic_cast<IConstructableBuilding*>(building);
  _constructableBuilding = typed ? platform::Ref<IConstructableBuilding>(building, typed) : nullptr;
}

void LootConstructionPresenter::OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) {
  if (!item) return;
  item->ThrowTo(_targetPoint.Get(), _speed, &Land, this, std::move(onComplete));
}

void LootConstructionPresenter::Land(Loot& loot, platform::Component* thrower,
                                     const std::function<void(IDroppable*)>& onComplete) {
  if (onComplete) platform::Guarded("construction delivery", [&] { onComplete(&loot); });
  loot.gameObject()->SetActive(false);
  // The cast holds because OnDrop passes this object as the thrower. If the presenter was
  // destroyed during the flight, thrower is null and the item stays switched off without being
  // destroyed.
  auto* presenter = static_cast<LootConstructionPresenter*>(thrower);
  if (IConstructableBuilding* building = presenter ? presenter->_constructableBuilding.Get() : nullptr) {
    building->ReceiveConstructionElement();
    // The site has counted its element and never gives it back: the item returns to the pool.
    platform::Engine::Current().Destroy(loot.gameObject());
  }
}

void LootConstructionPresenter::Fields(platform::FieldVisitor& v) {
  v.FieldNotNegative("Speed", _speed);
  v.Field("TargetPoint", _targetPoint);
  v.Field("constructableBuilding", _constructableBuilding);
}

}  // namespace loot

#pragma once
#include "loot/IConstructableBuilding.h"
#include "loot/ILootDropPresenter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace loot {

// Throws a delivered item to the site; on arrival the item is put away (deactivated) and the
// building grows by one element.
class LootConstructionPresenter : public platform::Behaviour, public ILootDropPresenter {
  PT_REFLECT(loot, LootConstructionPresenter)

 public:
  float Speed() const { return _speed; }
  platform::Transform* TargetPoint() const { return _targetPoint.Get(); }
  IConstructableBuilding* constructableBuilding() const { return _constructableBuilding.Get(); }
  void SetTargetPoint(platform::Transform* t) { _targetPoint = platform::Ref<platform::Transform>(t); }
  void SetBuilding(platform::Component* building);

  void OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static void Land(Loot& loot, platform::Component* thrower, const std::function<void(IDroppable*)>& onComplete);

  float _speed = 8.f;
  platform::Ref<platform::Transform> _targetPoint;
  platform::Ref<IConstructableBuilding> _constructableBuilding;
};

}  // namespace loot

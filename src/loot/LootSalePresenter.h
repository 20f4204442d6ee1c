#pragma once
#include "loot/ILootDropPresenter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace loot {

// Throws a sold item to the counter with its physics off (on the way it passes the character and
// must not push it); on arrival its physics goes on, then the delivery completes, a light haptic
// pop, the "Item_Sold" sound and a log line.
class LootSalePresenter : public platform::Behaviour, public ILootDropPresenter {
  PT_REFLECT(loot, LootSalePresenter)

 public:
  static constexpr std::string_view kSoldSound = "Item_Sold";

  float Speed() const { return _speed; }
  platform::Transform* TargetPoint() const { return _targetPoint.Get(); }
  void SetTargetPoint(platform::Transform* t) { _targetPoint = platform::Ref<platform::Transform>(t); }

  void OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static void Land(Loot& loot, platform::Component* thrower, const std::function<void(IDroppable*)>& onComplete);

  float _speed = 8.f;
  platform::Ref<platform::Transform> _targetPoint;
};

}  // namespace loot

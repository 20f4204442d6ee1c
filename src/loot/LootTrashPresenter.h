#pragma once
#include "loot/ILootDropPresenter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace loot {

// Hides a thrown-away item's visual at once and throws it into the bin; on arrival the delivery
// completes and (with _autoDestroy) the item is destroyed.
class LootTrashPresenter : public platform::Behaviour, public ILootDropPresenter {
  PT_REFLECT(loot, LootTrashPresenter)

 public:
  float Speed() const { return _speed; }
  void SetTargetPoint(platform::Transform* t) { _targetPoint = platform::Ref<platform::Transform>(t); }

  void OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  float _speed = 8.f;
  platform::Ref<platform::Transform> _targetPoint;
  bool _autoDestroy = true;
};

}  // namespace loot

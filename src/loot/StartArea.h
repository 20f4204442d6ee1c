#pragma once
#include "platform/routines/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace loot {

// A developer's switch: with isAllPalletsUnlockedOnInit, three frames after its first activation
// it opens the Pallet of every direct child of palletsHolderTrans, in child order.
class StartArea : public platform::Behaviour {
  PT_REFLECT(loot, StartArea)

 public:
  bool isAllPalletsUnlockedOnInit = false;
  platform::Ref<platform::Transform> palletsHolderTrans;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("isAllPalletsUnlockedOnInit", isAllPalletsUnlockedOnInit);
    v.Field("palletsHolderTrans", palletsHolderTrans);
  }

 private:
  platform::Routine UnlockAll();
};

}  // namespace loot

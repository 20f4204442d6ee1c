#pragma once
#include "loot/EntityPhysics.h"
#include "loot/IRendererView.h"
#include "loot/ItemModel.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "utilities/RootProvider.h"

namespace loot {

// An item in the scene: its model, the view that takes its material, its visual root and its
// physics switch. Unset, Physics is the EntityPhysics on the same object.
class Item : public platform::Behaviour {
  PT_REFLECT(loot, Item)

 public:
  ItemModel Model;
  platform::Ref<IRendererView> View;
  platform::Poly<utilities::RootProvider> Root;
  platform::Ref<EntityPhysics> Physics;

  void Init(const ItemModel& model) { Model = model; }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;
  // Not collected, and no one listening to its model.
  void OnReturnedToPool() override;
};

// Gives an item its own copy of a catalogue model and, when the model names a material, its look.
class ItemInitialization {
 public:
  static void Init(Item& item, const ItemModel& model);
};

}  // namespace loot

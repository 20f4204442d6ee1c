/*
 * Finds an item's physics on its own object, resets its collected state for reuse, and applies a
 * catalogue model with its colour.
 */
#include "loot/Item.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace loot {

void Item::Awake() {
  if (!Physics) Physics = platform::Ref<EntityPhysics>(GetComponent<EntityPhysics>());
}

void Item::Fields(platform::FieldVisitor& v) {
  v.Field("Model", Model);
  v.Field("View", View);
  v.Field("Root", Root);
  v.Field("Physics", Physics);
}

void Item::OnReturnedToPool() {
  Model.IsCollected = false;
  // Listeners left here would hear the events of the item's next use.
  Model.Collected.Clear();
  Model.Dropped.Clear();
}

void ItemInitialization::Init(Item& item, const ItemModel& model) {
  item.Model = model;  // assigned in place: a pooled item's texts keep their storage
  IRendererView* view = item.View.Get();
  const std::string& material = item.Model.Data.Material;
  // The model is already assigned, so an item without a view or a material still gets its data.
  if (!view || material.empty()) return;
  if (auto color = platform::Color::FromHex(material))
    view->SetMaterial(*color);
  else
    platform::Log::Warning("Item '" + item.Model.Id + "': material \"" + material + "\" is not a colour (#RRGGBB)");
}

}  // namespace loot

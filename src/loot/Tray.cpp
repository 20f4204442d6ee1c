/*
 * Shows or hides the tray model each frame from the storage's contents and the strength level.
 */
#include "loot/Tray.h"

#include "platform/data/TypeRegistry.h"

namespace loot {

int Tray::StrengthLevel() const {
  const IStrengthLevelSource* source = _strengthUpgradeBehavior.Get();
  return source ? source->GetLocalLevel() : 0;
}

void Tray::SetStrengthSource(platform::Component* source) {
  // A component that does not implement the interface clears the source just as null does, and the
  // level falls back to 0.
  auto* typed = dynamic_cast<IStrengthLevelSource*>(source);
  _strengthUpgradeBehavior = typed ? platform::Ref<IStrengthLevelSource>(source, typed) : nullptr;
}

void Tray::Update() {
  platform::GameObject* model = _model.Get();
  if (!model) return;
  const LootStorage* storage = _storage.Get();
  const bool empty = !storage || storage->IsEmpty();
  // An empty stack shows the tray at level 1 and hides it at level 2; one item at level 2 shows it
  // again.
  const bool show = !(empty && StrengthLevel() > 1);
  if (model->activeSelf() != show) model->SetActive(show);
}

void Tray::OnDisable() {
  if (platform::GameObject* model = _model.Get()) model->SetActive(false);
}

void Tray::Fields(platform::FieldVisitor& v) {
  v.Field("_model", _model);
  v.Field("_storage", _storage);
  v.Field("_movement", _movement);
  v.Field("_strengthUpgradeBehavior", _strengthUpgradeBehavior);
}

}  // namespace loot

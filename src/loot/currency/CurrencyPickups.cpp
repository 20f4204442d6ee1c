/*
 * Starts the sale of pickups, by touch or by timer, and spawns template copies for the emitters.
 * Both collecting paths end in SellWhenTaken; the touch path first requires CanTook, while the
 * timer path relies on Take to ignore a sold pickup.
 */
#include "foundation/storage/ComponentStorage.h"
#include "loot/currency/AutoCollectCurrency.h"
#include "loot/currency/CurrencyCollector.h"
#include "loot/currency/Emitters.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "spawning/SceneObject.h"

namespace loot {

namespace {
// The completion captures nothing and works on the object Take hands back, reaching Sale by a
// cross-cast between two unrelated interfaces.
void SellWhenTaken(CollectableCurrency& pickup) {
  pickup.Take([](ITakeable* taken) {
    if (auto* saleable = dynamic_cast<ISaleable*>(taken)) saleable->Sale();
  });
}
}  // namespace

void CurrencyCollector::OnTriggerEnter(platform::Collider* other) {
  if (!other) return;
  auto* pickup = foundation::ComponentStorage::GetElement<CollectableCurrency>(other->gameObject());
  if (pickup && pickup->CanTook()) SellWhenTaken(*pickup);
}

void AutoCollectCurrency::Awake() {
  if (!_currency) _currency = platform::Ref<CollectableCurrency>(GetComponent<CollectableCurrency>());
}

void AutoCollectCurrency::Start() {
  // With a delay of 5 and a 0.5 second image flight, a pickup touched at 4.8 is taken again at 5,
  // yet the first image still lands at about 5.3 and sells it once.
  InvokeAtTime(_delay, [this] {
    if (CollectableCurrency* pickup = _currency.Get()) SellWhenTaken(*pickup);
  });
}

void TemplateEmitter::Emit() {
  const platform::GameObject* prefab = platform::Resources::LoadTemplate(_template);
  if (prefab) spawning::SceneObject::Spawn(prefab, transform()->position(), platform::QuatIdentity);
}

void SpreadEmitter::Emit() {
  const platform::Transform* point = _point ? _point.Get() : transform();
  // A template that fails to load is skipped and the rest still spawn.
  for (const std::string& path : _spread.Templates)
    if (const platform::GameObject* prefab = platform::Resources::LoadTemplate(path))
      spawning::SceneObject::Spawn(prefab, point->position(), point->rotation());
}

void SpreadEmitter::Fields(platform::FieldVisitor& v) {
  v.Field("_spread", _spread);
  v.Field("_point", _point);
}

}  // namespace loot

/*
 * Spawns a short-lived copy of a template for a value instead of keeping one text up to date.
 * SetValue loads the template, picks a random position around the spawn point, hands the formatted
 * value and colour to the copy's FallingText, and schedules the copy's destruction.
 */
#include "utilities/views/FallingIntCounter.h"

#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "utilities/views/FallingText.h"

namespace utilities {

namespace {

float Draw(platform::Vec2 range) { return platform::Random::Range(range.x, range.y); }

}  // namespace

void FallingIntCounter::SetValue(std::int64_t value) {
  platform::GameObject* prefab = _spawn.prefab.empty() ? nullptr : platform::Resources::LoadTemplate(_spawn.prefab);
  if (!prefab) {
    platform::Log::Error("FallingIntCounter: no falling-text template at \"" + _spawn.prefab + "\" (" +
                         DescribeForLog() + ")");
    return;
  }
  platform::Transform* point = _spawn.spawnPoint ? _spawn.spawnPoint.Get() : transform();
  // Drawn in separate statements so the random sequence goes x, y, z; as constructor arguments
  // their order would be unspecified.
  const float dx = Draw(_spawn.ranges.x);
  const float dy = Draw(_spawn.ranges.y);
  const float dz = Draw(_spawn.ranges.z);
  const platform::Vec3 position = point->position() + platform::Vec3(dx, dy, dz);

  platform::Engine& engine = platform::Engine::Current();
  platform::GameObject* copy = engine.Instantiate(prefab, position, prefab->transform()->localRotation());
  if (!copy) return;
  if (auto* text = copy->GetComponentInChildren<FallingText>(true)) {
    text->SetText(PrepareValue(value));
    text->SetColor(_optional.color);
    text->FadeOut();
  }
  // Scheduled outside the check above, so a copy without a FallingText is removed as well.
  engine.Destroy(copy, _duration);
}

void FallingIntCounter::Fields(platform::FieldVisitor& v) {
  IntCounterView::Fields(v);
  v.FieldNotNegative("_duration", _duration);
  v.Field("_spawn", _spawn);
  v.Field("_optional", _optional);
}

}  // namespace utilities

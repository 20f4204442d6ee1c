#pragma once
#include "loot/LootDropTrigger.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "utilities/Timer.h"

namespace loot {

// A bin that takes items only after the carrier has stood in its area for startDropDelayTime
// seconds, and never while the carrier also stands in a collect area. Its drop trigger stays
// blocked, so entering alone starts nothing; the floor marker turns activeColor while counting.
class TrashBin : public platform::Behaviour {
  PT_REFLECT(loot, TrashBin)

 public:
  platform::Ref<LootDropTrigger> lootDropTrigger;
  platform::Ref<platform::GameObject> playerStackInside;
  float startDropDelayTime = 1.f;
  utilities::Timer startDropDelayTimer;
  platform::Ref<platform::MeshRenderer> spriteRenderer;
  platform::Color initColor = platform::Color::White;
  platform::Color activeColor{1.f, 0.f, 0.f, 1.f};
  bool isStartDelayOver = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace loot

/*
 * Makes a carrier wait inside the bin's area before one drop request is sent. The trigger
 * callbacks record who is inside, and Update turns that into either a running countdown or a full
 * reset. Update reads the collect area from PlayerInfo, so without an instance the carrier counts
 * as outside one.
 */
#include "loot/TrashBin.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/LootDropper.h"
#include "loot/PlayerInfo.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace loot {

// Blocked from the start, so a carrier already inside when the scene begins waits too.
void TrashBin::Awake() {
  if (LootDropTrigger* trigger = lootDropTrigger.Get()) trigger->SetIsBlocked(true);
}

void TrashBin::Start() {
  startDropDelayTimer = utilities::Timer(startDropDelayTime);
  // The marker's own colour replaces the initColor loaded from data; without a marker the loaded
  // value stays.
  if (const platform::MeshRenderer* marker = spriteRenderer.Get()) initColor = marker->color;
}

void TrashBin::Update() {
  platform::GameObject* inside = playerStackInside.Get();
  const PlayerInfo* info = PlayerInfo::Instance();
  const bool inCollectArea = info && info->GetCurrentLootCollectTrigger();
  platform::MeshRenderer* marker = spriteRenderer.Get();
  if (inside && !inCollectArea) {
    if (marker) marker->SetColor(activeColor);
    startDropDelayTimer.Update(platform::Time::deltaTime());
    // isStartDelayOver limits this to one request per stay, as the timer remains finished on later
    // frames.
    if (startDropDelayTimer.IsFinish() && !isStartDelayOver) {
      if (LootDropTrigger* trigger = lootDropTrigger.Get()) trigger->TrySendRequestAvoidTrigger(inside);
      isStartDelayOver = true;
    }
    return;
  }
  // Leaving or touching a collect area discards all progress: with a delay of 1 s, going out after
  // 0.6 s means waiting the full second again.
  if (marker) marker->SetColor(initColor);
  startDropDelayTimer.Reload();
  if (LootDropTrigger* trigger = lootDropTrigger.Get()) trigger->SetIsBlocked(true);
  isStartDelayOver = false;
}

void TrashBin::OnTriggerEnter(platform::Collider* other) {
  if (other && foundation::ComponentStorage::GetElement<LootDropper>(other))
    playerStackInside = platform::Ref<platform::GameObject>(other->gameObject());
}

void TrashBin::OnTriggerExit(platform::Collider* other) {
  if (other && foundation::ComponentStorage::GetElement<LootDropper>(other)) playerStackInside.Reset();
}

void TrashBin::Fields(platform::FieldVisitor& v) {
  v.Field("lootDropTrigger", lootDropTrigger);
  v.Field("playerStackInside", playerStackInside);
  v.Field("startDropDelayTime", startDropDelayTime);
  v.Field("spriteRenderer", spriteRenderer);
  v.Field("initColor", initColor);
  v.Field("activeColor", activeColor);
  v.Field("isStartDelayOver", isStartDelayOver);
}

}  // namespace loot

/*
 * Runs a townsperson's request cycle around the front entry of receiveQuests. AddReceiveQuest
 * installs a request and prepares the receiver, the HUD's list, the storage and the trigger;
 * CompleteQuestRequestInCount counts deliveries; Update shows the bubble, drops completed requests
 * and, with none left, waits out the timer before asking the world's pool for another. Each
 * request carries its own listedInHud count, which Unlist keeps in step with the HUD, so code that
 * drops a request has to unlist its remainder first.
 */
#include "world/npc/NpcUnit.h"

#include <algorithm>
#include <utility>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "world/hud/Gui.h"
#include "world/npc/ReceiveQuests.h"
#include "world/stages/LevelStage.h"
#include "world/stages/SaveManager.h"
#include "world/stages/World.h"

namespace world {

namespace {
GuiLevelResourcesInfo* WantedList() {
  Gui* gui = Gui::Instance();
  return gui ? gui->resourcesInfo.Get() : nullptr;
}
}  // namespace

void NpcUnit::SetCurrentLevelStage(LevelStage* levelStage) {
  currentLevelStage = platform::Ref<LevelStage>(levelStage);
}

Quests::ReceiveQuest* NpcUnit::GetCurrentReceiveQuest() {
  return receiveQuests.empty() ? nullptr : &receiveQuests.front();
}

void NpcUnit::OnEnable() {
  // A townsperson switched on after the level's markers were made gets one now.
  if (Gui* gui = Gui::Instance())
    if (GuiMarkersManipulator* markers = gui->markersManipulator.Get()) markers->Attach(this);
}

void NpcUnit::Start() {
  if (const platform::MeshRenderer* renderer = meshRenderer.Get()) activeColor = renderer->color;
  // With the default values the pause lies between 6 and 10 seconds: 8 plus a draw between -2 and
  // 2.
  const float pause = receiveQuestGenerationTime + platform::Random::Range(receiveQuestGenerationTimeRandRange.x,
                                                                           receiveQuestGenerationTimeRandRange.y);
  receiveQuestGenerationTimer = utilities::Timer(pause);
}

void NpcUnit::AddReceiveQuest(std::optional<Quests::ReceiveQuest> recQuest) {
  // Even a completed request blocks a new one until Update or ClearReceiveQuests has removed it.
  if (GetCurrentReceiveQuest()) return;
  if (!recQuest) {
    platform::Log::Debug("fuck my life");
    return;
  }
  receiveQuests.push_back(std::move(*recQuest));
  Quests::ReceiveQuest& quest = receiveQuests.back();
  // A copied request brings its source's count along. Without this reset Unlist could take out
  // items that this request never added.
  quest.listedInHud = 0;
  loot::Loot* item = quest.RequestedItem();
  if (loot::LootDropReceiver* receiver = lootDropReceiver.Get())
    receiver->SetReceiveItemId(item ? item->GetIdFromConfig() : std::string());
  const LevelStage* stage = currentLevelStage.Get();
  const SaveManager* saves = SaveManager::Instance();
  // The save record counts as well as the stage's own flag, so a request given before that flag is
  // set is still listed for a completed stage.
  const bool stageOpen = stage && (stage->isUnlocked || (saves && saves->IsStageCompleted(stage->Id)));
  if (stageOpen && item) {
    if (GuiLevelResourcesInfo* wanted = WantedList()) {
      wanted->AddLevelResourceInfoInCount(item, quest.curRequestCount);
      // Recorded only where the items were really added: with a closed stage, no item or no HUD
      // list it stays 0, and Unlist later takes nothing out.
      quest.listedInHud = quest.curRequestCount;
    }
  }
  // The storage is emptied and sized for the new request before the trigger is unblocked, so
  // deliveries do not meet the previous request's items.
  ClearConnectedStorage(quest.curRequestCount);
  if (loot::LootDropTrigger* trigger = lootDropTrigger.Get()) trigger->SetIsBlocked(false);
}

void NpcUnit::Unlist(Quests::ReceiveQuest& quest, int count) {
  // Capped by what is still listed: with 3 listed, a count of 5 takes 3 and a further call takes
  // nothing, so repeated calls never subtract twice.
  const int taken = std::min(count, quest.listedInHud);
  if (taken <= 0) return;
  quest.listedInHud -= taken;
  if (GuiLevelResourcesInfo* wanted = WantedList())
    wanted->RemoveLevelResourceInfoInCount(quest.RequestedItem(), taken);
}

void NpcUnit::CompleteQuestRequestInCount(int count) {
  Quests::ReceiveQuest* quest = GetCurrentReceiveQuest();
  if (!quest) return;
  // The flag is compared before and after, so extra deliveries do not count the same request
  // again: for a request of 2 delivered one by one, the second raises _fulfilledRequests and a
  // third does not.
  const bool wasCompleted = quest->isCompleted;
  quest->CompleteRequestInCount(count);
  if (!wasCompleted && quest->isCompleted) ++_fulfilledRequests;
  Unlist(*quest, count);
  if (currentLevelStage) {
    if (World* world = World::Instance()) world->AddCurrentBoxCount(count, true);
  }
}

void NpcUnit::ClearReceiveQuests() {
  for (Quests::ReceiveQuest& quest : receiveQuests) Unlist(quest, quest.listedInHud);
  receiveQuests.clear();
}

void NpcUnit::ClearConnectedStorage(int newCapacity) {
  loot::LootStorage* storage = _connectedLootStorage.Get();
  if (!storage) return;
  // The references are gathered in a list of their own, so hiding and destroying items does not
  // walk the storage's collection while it may change.
  std::vector<platform::Ref<loot::Loot>> held;
  for (const platform::Ref<loot::Loot>& ref : storage->Collection) held.push_back(ref);
  for (const platform::Ref<loot::Loot>& ref : held) {
    loot::Loot* item = ref.Get();
    if (!item) continue;
    // Items put away out of sight have nothing left to hide: they go at once.
    if (item->Root && item->Root->IsActive()) {
      // Destruction is left to the callback given to Disable. It holds the reference, not the
      // pointer, and resolves it again because the item may be gone by the time it runs.
      item->Root->Disable([ref] {
        if (loot::Loot* hidden = ref.Get()) platform::Engine::Current().Destroy(hidden->gameObject());
      });
    } else {
      platform::Engine::Current().Destroy(item->gameObject());
    }
  }
  // The storage is reset without waiting for those callbacks, so it is ready for the next request
  // while old items may still be disappearing.
  storage->Clear();
  storage->Init(loot::CollectionStorageParameters{newCapacity});
}

void NpcUnit::UpdateBubble(const Quests::ReceiveQuest* quest) {
  QuestPop* pop = receiveQuestPop.Get();
  if (!pop) return;
  ProcScaleChanger* scaler = pop->procScaleChanger.Get();
  const LevelStage* stage = currentLevelStage.Get();
  if (!stage || !quest || !stage->isUnlocked || quest->isCompleted) {
    if (scaler) scaler->HideSmoothly();
    return;
  }
  if (scaler) scaler->ShowSmoothly();
  if (const loot::Loot* item = quest->RequestedItem(); item && item->visualHandler) {
    const loot::PickapableItemVisualHandler* icons = item->visualHandler.Get();
    // Without a background sprite the bubble keeps its earlier icons; passing the empty icon on
    // would make CopyIcon hide that image.
    if (icons->iconBg.sprite) pop->SetIconBgAndFg(&icons->iconBg, &icons->iconFg);
  }
  pop->UpdateProgress(quest->completedRequests, quest->curRequestCount);
}

void NpcUnit::Update() {
  UpdateBubble(GetCurrentReceiveQuest());
  // A request marked complete by other means than deliveries can still have items listed. They are
  // taken off here, before the erase below discards the count.
  for (Quests::ReceiveQuest& quest : receiveQuests)
    if (quest.isCompleted) Unlist(quest, quest.listedInHud);
  std::erase_if(receiveQuests, [](const Quests::ReceiveQuest& q) { return q.isCompleted; });

  platform::Animator* animator = unitAnimator.Get();
  if (!receiveQuests.empty()) {
    FadeColorTo(activeColor);
    if (animator) animator->PlayIfNotCurrent(kIdleState);
    return;
  }
  if (loot::LootDropTrigger* trigger = lootDropTrigger.Get()) trigger->SetIsBlocked(true);
  // Reached only in frames without a request, so time spent on an open request does not use up the
  // pause.
  receiveQuestGenerationTimer.Update(platform::Time::deltaTime());
  FadeColorTo(inactiveColor);
  if (animator) animator->PlayIfNotCurrent(kWinState);
  if (receiveQuestGenerationTimer.IsFinish()) {
    World* world = World::Instance();
    if (ReceiveQuests* pool = world ? world->receiveQuests.Get() : nullptr)
      pool->AddRandomReceiveQuestToNpcUnit(this);
    else
      platform::Log::Debug(DescribeForLog() + ": no request pool in the world");
    // Reloaded whether or not the pool gave a request, so a failed attempt is repeated after
    // another pause and not in the next frame.
    receiveQuestGenerationTimer.Reload();
  }
}

void NpcUnit::FadeColorTo(platform::Color target) {
  platform::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer || renderer->color == target) return;
  // Update asks for a fade in each frame. One already running to the same colour is left alone,
  // since restarting it every time would keep it near its beginning.
  if (_fade.IsActive() && _fadeTarget == target) return;
  // A fade to the other colour is stopped first; otherwise two tweens would write the same
  // renderer's colour.
  _fade.Kill();
  _fadeTarget = target;
  // The tween stops with its target, so the renderer outlives every call below.
  _fade = platform::Tween::ToColor(
              renderer, [renderer] { return renderer->color; }, [renderer](platform::Color c) { renderer->color = c; },
              target, colorChangeDuration)
              .OnComplete([renderer] { platform::Tween::KillAll(renderer); });
}

void NpcUnit::Fields(platform::FieldVisitor& v) {
  v.Field("_connectedMarker", _connectedMarker);
  v.Field("_connectedLootStorage", _connectedLootStorage);
  v.Field("lootDropReceiver", lootDropReceiver);
  v.Field("lootSaller", lootSaller);
  v.Field("lootDropTrigger", lootDropTrigger);
  v.Field("unitAnimator", unitAnimator);
  v.Field("meshRenderer", meshRenderer);
  v.Field("lootDropTriggerCollider", lootDropTriggerCollider);
  v.Field("receiveQuestPop", receiveQuestPop);
  v.Field("markerAnchorPosTrans", markerAnchorPosTrans);
  v.Field("receiveQuests", receiveQuests);
  v.Field("currentLevelStage", currentLevelStage);
  v.Field("activeColor", activeColor);
  v.Field("inactiveColor", inactiveColor);
  v.FieldNotNegative("colorChangeDuration", colorChangeDuration);
  v.Field("receiveQuestGenerationTimer", receiveQuestGenerationTimer);
  v.FieldNotNegative("receiveQuestGenerationTime", receiveQuestGenerationTime);
  v.FieldNotNegative("receiveQuestGenerationTimeRandRange", receiveQuestGenerationTimeRandRange);
}

}  // namespace world

/*
 * Registers the types of the world code, each by one Add call, with the methods that can be bound
 * by name chained after it. RegisterTypes goes through the construction, effects, houses, hud,
 * npc, progress, stages, traffic and tutorial groups, then calls two local helpers for the level
 * steps, collection quests, collecting tutorial and finale. The only state touched is the registry
 * passed in. No type is added twice, so a new type belongs in one place, a group or a helper.
 */
#include "world/RegisterTypes.h"

#include "platform/data/TypeRegistry.h"
#include "world/construction/ConstructableBuilding.h"
#include "world/construction/ConstructableBuildingCounters.h"
#include "world/construction/ConstructableBuildingElement.h"
#include "world/effects/PuffEffect.h"
#include "world/finale/Confetti.h"
#include "world/finale/TownCompletion.h"
#include "world/houses/House.h"
#include "world/houses/HouseBuyZoneTrigger.h"
#include "world/hud/Gui.h"
#include "world/hud/GuiLevelResourceInfo.h"
#include "world/hud/GuiLevelResourcesInfo.h"
#include "world/hud/GuiMarker.h"
#include "world/hud/GuiMarkersManipulator.h"
#include "world/hud/GuiUnlockedDistrict.h"
#include "world/hud/NavigateCircle.h"
#include "world/hud/PlayerCompass.h"
#include "world/hud/UiMarker.h"
#include "world/npc/NpcUnit.h"
#include "world/npc/QuestGoal.h"
#include "world/npc/QuestIconView.h"
#include "world/npc/QuestPop.h"
#include "world/npc/QuestView.h"
#include "world/npc/Quests.h"
#include "world/npc/ReceiveQuest.h"
#include "world/npc/ReceiveQuestQueries.h"
#include "world/npc/ReceiveQuests.h"
#include "world/progress/ArenaLocker.h"
#include "world/progress/CollectionQuests.h"
#include "world/progress/LevelProgressPresenter.h"
#include "world/progress/LevelStepProgressPresenter.h"
#include "world/progress/LevelStepProgression.h"
#include "world/progress/TownProgressFeed.h"
#include "world/stages/LevelStage.h"
#include "world/stages/ProcPosChanger.h"
#include "world/stages/ProcScaleChanger.h"
#include "world/stages/SaveManager.h"
#include "world/stages/StageProgressManager.h"
#include "world/stages/StageUnlockTrigger.h"
#include "world/stages/World.h"
#include "world/traffic/CharacterNavigationController.h"
#include "world/traffic/PhysicsBodyAgent.h"
#include "world/traffic/TrafficConfig.h"
#include "world/traffic/Waypoint.h"
#include "world/traffic/WaypointNavigator.h"
#include "world/tutorial/CollectingTutorial.h"
#include "world/tutorial/Tutorial.h"

namespace world {

namespace {

// The level step progression, the collection quests and the collecting tutorial.
void RegisterStepsAndTutorial(platform::TypeRegistry& registry) {
  // The string is the name a binding uses and is separate from the member pointer: the compiler
  // catches a renamed method in the pointer, but nothing here checks the string against it.
  registry.Add<LevelStepProgression>()
      .Method("UpdateProgress", &LevelStepProgression::UpdateProgress)
      .Method("SetStage", &LevelStepProgression::SetStage)
      .Method("Clear", &LevelStepProgression::Clear);
  registry.Add<TownProgressFeed>();
  registry.Add<Stage>().Method("Init", &Stage::Init).Method("Reset", &Stage::Reset);
  registry.Add<CollectionQuest>().Method("OnItemAdded", &CollectionQuest::OnItemAdded);
  registry.Add<QuestGiver>().Method("Give", &QuestGiver::Give);
  // Lock and Unlock are both bound here, while House below binds Lock alone.
  registry.Add<ArenaLocker>().Method("Lock", &ArenaLocker::Lock).Method("Unlock", &ArenaLocker::Unlock);
  registry.Add<LevelProgressPresenter>().Method("IncreaseProgress", &LevelProgressPresenter::IncreaseProgress);
  registry.Add<StageLevelProgress>();
  // Complete is also a bound name on Tutorial; each entry points at its own type's method.
  registry.Add<CollectingTutorial>()
      .Method("Process", &CollectingTutorial::Process)
      .Method("Complete", &CollectingTutorial::Complete);
}

// The town's end: what watches for it and the confetti of the celebration.
void RegisterFinale(platform::TypeRegistry& registry) {
  registry.Add<TownCompletion>();
  registry.Add<Confetti>().Method("Play", &Confetti::Play);
}

}  // namespace

// A new type needs its header included above and an Add here or in a helper, or this function
// leaves it unregistered.
void RegisterTypes(platform::TypeRegistry& registry) {
  // world/construction
  registry.Add<ConstructableBuilding>();
  // SetIsNeedCheckConstructableBuilder gets no bound name here; the flag it sets is still listed
  // in the counters' Fields.
  registry.Add<ConstructableBuildingCounters>();
  // Fill, Clear and the show and hide methods get no names here; isFilled and procScaleChanger are
  // listed in the element's Fields.
  registry.Add<ConstructableBuildingElement>();

  // world/effects
  registry.Add<PuffEffect>().Method("Play", &PuffEffect::Play).Method("Clear", &PuffEffect::Clear);

  // world/houses
  registry.Add<House>().Method("Lock", &House::Lock);
  registry.Add<HouseBuyZoneTrigger>();

  // world/hud
  registry.Add<Gui>();
  registry.Add<GuiMarker>()
      .Method("Show", &GuiMarker::Show)
      .Method("Hide", &GuiMarker::Hide)
      .Method("HideAllIcons", &GuiMarker::HideAllIcons)
      .Method("DestroyMarker", &GuiMarker::DestroyMarker);
  registry.Add<GuiMarkersManipulator>().Method("GenerateMarkersForReceiversUnits",
                                               &GuiMarkersManipulator::GenerateMarkersForReceiversUnits);
  // One letter apart from the next type: this one has no bound methods, GuiLevelResourcesInfo has
  // ClearInfos and UpdateVisual.
  registry.Add<GuiLevelResourceInfo>();
  registry.Add<GuiLevelResourcesInfo>()
      .Method("ClearInfos", &GuiLevelResourcesInfo::ClearInfos)
      .Method("UpdateVisual", &GuiLevelResourcesInfo::UpdateVisual);
  registry.Add<GuiUnlockedDistrict>().Method("HideInfo", &GuiUnlockedDistrict::HideInfo);
  registry.Add<NavigateCircle>();
  registry.Add<PlayerCompass>();
  registry.Add<UiMarker>().Method("ClearTarget", &UiMarker::ClearTarget);

  // world/npc
  registry.Add<NpcUnit>()
      .Method("CompleteQuestRequestInCount", &NpcUnit::CompleteQuestRequestInCount)
      .Method("ClearReceiveQuests", &NpcUnit::ClearReceiveQuests);
  registry.Add<QuestIconView>();
  registry.Add<QuestGoal>();
  registry.Add<QuestView>();
  registry.Add<QuestPop>();
  registry.Add<Quests>();
  registry.Add<ReceiveQuestQueries>()
      .Method("UpdateAutoDistribution", &ReceiveQuestQueries::UpdateAutoDistribution)
      .Method("IncreaseAutoDistributeTimeValue", &ReceiveQuestQueries::IncreaseAutoDistributeTimeValue);
  registry.Add<ReceiveQuests>();

  // world/progress
  registry.Add<LevelStepProgressPresenter>()
      .Method("Show", &LevelStepProgressPresenter::Show)
      .Method("Hide", &LevelStepProgressPresenter::Hide)
      .Method("Clear", &LevelStepProgressPresenter::Clear);

  // world/stages
  registry.Add<LevelStage>().Method("UpdateUnits", &LevelStage::UpdateUnits);
  registry.Add<ProcPosChanger>();
  // ConstructableBuildingElement calls ShowSmoothly and HideSmoothly on it directly through a Ref,
  // so those calls need no bound names.
  registry.Add<ProcScaleChanger>();
  // Construction sites reach this through SaveManager::Instance() and go on without saving when
  // that returns null.
  registry.Add<SaveManager>();
  registry.Add<StageProgressManager>();
  registry.Add<StageUnlockTrigger>();
  registry.Add<World>().Method("UnlockNextStage", &World::UnlockNextStage);

  // world/traffic
  registry.Add<CharacterNavigationController>();
  registry.Add<PhysicsBodyAgent>();
  registry.Add<TrafficConfig>();
  registry.Add<Waypoint>();
  registry.Add<WaypointNavigator>();

  // world/tutorial
  registry.Add<Tutorial>()
      .Method("TryBegin", &Tutorial::TryBegin)
      .Method("Begin", &Tutorial::Begin)
      .Method("Complete", &Tutorial::Complete);
  // The types in the helpers are not listed above, so dropping this call would leave
  // LevelStepProgression, CollectionQuest and the rest of its list unregistered.
  RegisterStepsAndTutorial(registry);
  RegisterFinale(registry);
}

}  // namespace world

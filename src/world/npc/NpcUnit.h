#pragma once
#include <optional>
#include <vector>

#include "loot/LootDropReceiver.h"
#include "loot/LootDropTrigger.h"
#include "loot/LootSaller.h"
#include "loot/LootStorage.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tween.h"
#include "utilities/Timer.h"
#include "world/hud/GuiMarker.h"
#include "world/npc/QuestPop.h"
#include "world/npc/ReceiveQuest.h"

namespace world {

class LevelStage;

// A townsperson who asks for items. With a request it shows its bubble (while its stage is
// open), wears its own colour, idles and takes the requested kind of item; fulfilled, it turns
// grey, celebrates, refuses items and draws a new request from the world's pool after a pause.
// Its drop receiver's received callbacks call CompleteQuestRequestInCount once per item.
class NpcUnit : public platform::Behaviour {
  PT_REFLECT(world, NpcUnit)

 public:
  static constexpr std::string_view kIdleState = "Idle";
  static constexpr std::string_view kWinState = "Win";

  platform::Ref<loot::LootStorage> _connectedLootStorage;
  platform::Ref<loot::LootDropReceiver> lootDropReceiver;
  platform::Ref<loot::LootSaller> lootSaller;
  platform::Ref<loot::LootDropTrigger> lootDropTrigger;
  platform::Ref<platform::Animator> unitAnimator;
  platform::Ref<platform::MeshRenderer> meshRenderer;
  platform::Ref<platform::Collider> lootDropTriggerCollider;
  platform::Ref<QuestPop> receiveQuestPop;
  platform::Ref<platform::Transform> markerAnchorPosTrans;
  std::vector<Quests::ReceiveQuest> receiveQuests;
  platform::Ref<LevelStage> currentLevelStage;
  platform::Color activeColor = platform::Color::White;
  platform::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.f};
  float colorChangeDuration = 1.3f;
  utilities::Timer receiveQuestGenerationTimer;
  float receiveQuestGenerationTime = 8.f;
  platform::Vec2 receiveQuestGenerationTimeRandRange{-2.f, 2.f};

  Quests::ReceiveQuest* GetCurrentReceiveQuest();
  // Nothing when it has a request already; logs "fuck my life" when none is given.
  void AddReceiveQuest(std::optional<Quests::ReceiveQuest> recQuest);
  void CompleteQuestRequestInCount(int count);
  // Requests fulfilled since the scene loaded: stays counted after the request is dropped.
  int GetFulfilledRequestsCount() const { return _fulfilledRequests; }
  // Drops every request, taking what they still list off the HUD's wanted list.
  void ClearReceiveQuests();
  void ClearConnectedStorage(int newCapacity);
  void SetConnectedGuiMarker(GuiMarker* guiMarker) { _connectedMarker = platform::Ref<GuiMarker>(guiMarker); }
  GuiMarker* ConnectedGuiMarker() const { return _connectedMarker.Get(); }
  void SetCurrentLevelStage(LevelStage* levelStage);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void UpdateBubble(const Quests::ReceiveQuest* quest);
  void FadeColorTo(platform::Color target);
  static void Unlist(Quests::ReceiveQuest& quest, int count);

  platform::Ref<GuiMarker> _connectedMarker;
  int _fulfilledRequests = 0;
  platform::Tween _fade;
  platform::Color _fadeTarget;
};

}  // namespace world

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "loot/LootCollectTrigger.h"
#include "loot/LootCollector.h"
#include "loot/LootDropReceiver.h"
#include "loot/LootSalePresenter.h"
#include "loot/LootStorage.h"
#include "loot/Pallet.h"
#include "loot/PlayerInfo.h"
#include "platform/app/Application.h"
#include "platform/audio/GameClips.h"
#include "platform/data/Resources.h"
#include "platform/scene/SceneManager.h"
#include "player/input/GameInputs.h"
#include "spawning/IntervalSpawn.h"
#include "spawning/SpawnControl.h"
#include "support/SceneFixture.h"
#include "world/npc/NpcUnit.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// The shipped town on the real loop, played by the bot through pointer input only, and watched
// after every frame: what the joystick published, where the character is, what it carries.
class TownRoundsTest : public testing_support::SceneTest {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  TownRoundsTest() {
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    platform::RegisterGameClips(false);
  }

  // Loads the game scene as a run does and lets the bot play for `seconds`.
  void Play(float seconds, const std::function<void()>& watch) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("Game"));
    platform::StartupHooks::RunAll();
    app::Bot::Start(engine());
    player::GameInputs::Move.AddListener([this](Vec2 direction) { input = direction; });
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      input = Vec2(0.f);
      Frames(1, kFrame);
      now += kFrame;
      if (Character()) watch();
    }
  }
  static platform::GameObject* Character() {
    loot::PlayerInfo* info = loot::PlayerInfo::Instance();
    return info ? info->gameObject() : nullptr;
  }
  static loot::LootStorage* Carried() { return Character()->GetComponent<loot::LootCollector>()->Storage(); }

  Vec2 input{0.f};
  float now = 0.f;
};

// A pallet and what has been seen of it. The bot may go home for a skin, which builds the town
// anew: the watch then follows the new pallet of the same name.
struct PalletWatch {
  std::string name;
  platform::Ref<loot::Pallet> pallet;
  platform::Ref<loot::LootCollectTrigger> trigger;
  float refillTime = 0.f;  // every place made once, and the delay before the last is stored
  float awaySince = 0.f;
  int lastCount = 0;
  bool owed = false;  // taken from since it was last full
  int refills = 0;
  bool reported = false;     // seen short of items too long
  bool heldCarried = false;  // seen holding a carried item
};

// The bot's round: take from a pallet, walk to a townsperson or the stall, hand the items over.
// Each time the character has been away from a pallet for as long as the pallet needs to make
// all its places, the pallet is full again; carried items hang under no pallet.
TEST_F(TownRoundsTest, EveryPalletIsFullAgainOnceTheCharacterHasBeenAwayLongEnough) {
  std::vector<PalletWatch> pallets;
  int handedOver = 0;
  int sold = 0;
  Play(90.f, [&] {
    if (pallets.empty() || !pallets.front().pallet) {
      for (loot::Pallet* pallet : engine().FindObjectsOfType<loot::Pallet>()) {
        const float interval = pallet->GetComponent<spawning::IntervalSpawn>()->intervalProcessor()->Interval();
        const std::string& name = pallet->gameObject()->name;
        auto known = std::find_if(pallets.begin(), pallets.end(), [&](const PalletWatch& w) { return w.name == name; });
        if (known == pallets.end()) {
          PalletWatch watch;
          watch.name = name;
          known = pallets.insert(pallets.end(), watch);
        }
        known->pallet = platform::Ref<loot::Pallet>(pallet);
        known->trigger = platform::Ref<loot::LootCollectTrigger>(pallet->GetComponent<loot::LootCollectTrigger>());
        known->refillTime = interval * static_cast<float>(pallet->Storage()->Capacity()) + 1.f;
        known->lastCount = pallet->Storage()->Quantity();
        known->owed = false;
        known->awaySince = now;
      }
      for (loot::LootDropReceiver* receiver : engine().FindObjectsOfType<loot::LootDropReceiver>()) {
        int* counter = receiver->GetComponent<world::NpcUnit>()            ? &handedOver
                       : receiver->GetComponent<loot::LootSalePresenter>() ? &sold
                                                                           : nullptr;
        if (counter) receiver->Callbacks._onReceived.AddListener([counter](platform::Ref<loot::Loot>) { ++*counter; });
      }
    }
    const loot::LootStorage* carried = Carried();
    for (PalletWatch& w : pallets) {
      if (!w.pallet) continue;
      const loot::LootStorage* pile = w.pallet->Storage();
      const bool near = loot::PlayerInfo::Instance()->GetCurrentLootCollectTrigger() == w.trigger.Get();
      // A locked pallet makes nothing; its refill time starts when the district's progress opens it.
      if (near || w.pallet->IsLocked()) w.awaySince = now;
      if (pile->Quantity() < w.lastCount) w.owed = true;
      w.lastCount = pile->Quantity();
      if (!near && w.owed && pile->IsFull()) {
        w.owed = false;
        ++w.refills;
      }
      if (!w.reported && !near && now - w.awaySince > w.refillTime && !pile->IsFull()) {
        w.reported = true;
        ADD_FAILURE() << w.name << " holds " << pile->Quantity() << " of " << pile->Capacity() << " at " << now
                      << " s, " << now - w.awaySince << " s after the character left";
      }
      for (const platform::Ref<loot::Loot>& item : carried->Collection) {
        if (w.heldCarried || !item || !item->transform()->IsChildOf(w.pallet->transform())) continue;
        w.heldCarried = true;
        ADD_FAILURE() << "a carried item still hangs under " << w.name << " at " << now << " s";
      }
    }
  });
  int refilled = 0;
  for (const PalletWatch& w : pallets) refilled += w.refills >= 2 ? 1 : 0;
  EXPECT_GE(refilled, 2) << "two pallets at least were emptied and refilled, twice each";
  EXPECT_GE(handedOver, 5) << "items were handed to townspeople";
  EXPECT_GE(sold, 5) << "and sold at the stall";
}

// While a sale is under way at a stall and nothing is published on the joystick, the character
// stays where it stopped: the items flying past it to the counter do not shove it.
TEST_F(TownRoundsTest, TheCharacterStandsStillWhileItsItemsAreSold) {
  std::vector<platform::Ref<loot::LootStorage>> stalls;  // found again when the town is built anew
  Vec2 lastInput{1.f};
  Vec3 stoppedAt{0.f};
  bool standing = false;
  int standingFrames = 0;
  float worst = 0.f;
  Play(60.f, [&] {
    if (stalls.empty() || !stalls.front()) {
      stalls.clear();
      for (loot::LootSalePresenter* stall : engine().FindObjectsOfType<loot::LootSalePresenter>())
        stalls.emplace_back(stall->GetComponent<loot::LootStorage>());
    }
    const bool selling = std::any_of(stalls.begin(), stalls.end(), [](const auto& s) { return s && !s->IsEmpty(); });
    const Vec3 at = Character()->transform()->position();
    // The step after the finger lifts still carries the last direction.
    const bool still = input == Vec2(0.f) && lastInput == Vec2(0.f);
    lastInput = input;
    if (!still || !selling) {
      standing = false;
      return;
    }
    if (!standing) {
      standing = true;
      stoppedAt = at;
      return;
    }
    ++standingFrames;
    worst = std::max(worst, glm::length(Vec2(at.x - stoppedAt.x, at.z - stoppedAt.z)));
  });
  EXPECT_GE(standingFrames, 60) << "the bot stood at the stall while it sold, a second at least";
  EXPECT_LT(worst, 0.01f) << "metres the character moved without input while its items were sold";
}

}  // namespace

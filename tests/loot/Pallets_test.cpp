/*
 * Covers two parts that work on pallets: a presenter that writes the summed Cost of a pile's items
 * into a text, and a start area that unlocks the pallets under a holder. The first test changes
 * the pile and reads the text; the second counts frames around the moment of unlocking.
 */
#include <gtest/gtest.h>

#include "loot/LootFixture.h"
#include "loot/Pallet.h"
#include "loot/PalletPresenter.h"
#include "loot/StartArea.h"
#include "meta/unlocks/MonoUnlock.h"
#include "platform/ui/Text.h"
#include "utilities/views/IntCounterView.h"

namespace loot_test {
namespace {

class PalletsTest : public LootTest {
 protected:
  // A locked pallet under `holder`.
  loot::Pallet* MakePallet(platform::Transform* holder) {
    platform::GameObject* go = engine().CreateGameObject("Pallet", holder);
    auto* lock = go->AddComponent<meta::MonoUnlock>();
    lock->LockAtStart = true;
    auto* pallet = go->AddComponent<loot::Pallet>();
    pallet->monoUnlock = platform::Ref<meta::MonoUnlock>(lock);
    return pallet;
  }
};

TEST_F(PalletsTest, ThePresenterShowsTheWorthOfWhatLiesOnThePallet) {
  loot::LootStorage* pile = MakeStorage(5);
  platform::GameObject* go = engine().CreateGameObject("Counter");
  auto* text = go->AddComponent<platform::Text>();
  auto* view = go->AddComponent<utilities::DirectIntCounterView>();
  view->SetTarget(text);
  auto* presenter = go->AddComponent<loot::PalletPresenter>();
  presenter->_storage = platform::Ref<loot::LootStorage>(pile);
  presenter->_intCounter = platform::Ref<utilities::IntCounterView>(view);
  presenter->UpdateCounter();
  Frames(1);
  EXPECT_EQ(text->text, "0");
  for (int cost : {3, 4}) {
    loot::Loot* item = MakeLoot("Box");
    item->Model.Cost = cost;
    pile->Add(platform::Ref<loot::Loot>(item));
  }
  // 3 + 4 gives 7, and taking out the first item leaves 4. No frame runs between a change to the
  // pile and the check, so the text has to be updated within Add and Remove.
  EXPECT_EQ(text->text, "7");
  pile->Remove(pile->Collection[0]);
  EXPECT_EQ(text->text, "4");
}

TEST_F(PalletsTest, TheStartAreaOpensEveryPalletUnderItAtTheEndOfItsThirdFrameOnlyWhenSwitchedOn) {
  // The pass with the switch off shows that the pallets stay locked by themselves. Both passes
  // build their own holder, so the second area does not reach the pallets of the first.
  for (bool on : {false, true}) {
    platform::GameObject* holder = engine().CreateGameObject("Holder");
    loot::Pallet* first = MakePallet(holder->transform());
    loot::Pallet* second = MakePallet(holder->transform());
    auto* area = engine().CreateGameObject("StartArea")->AddComponent<loot::StartArea>();
    // The switch and the holder are set before the area has lived through a frame.
    area->isAllPalletsUnlockedOnInit = on;
    area->palletsHolderTrans = platform::Ref<platform::Transform>(holder->transform());
    Frames(2);
    EXPECT_TRUE(first->IsLocked() && second->IsLocked()) << "not before the third frame has ended, on " << on;
    // Two more frames carry the scene past the end of the third, with one to spare.
    Frames(2);
    EXPECT_EQ(first->IsLocked(), !on);
    EXPECT_EQ(second->IsLocked(), !on);
  }
}

}  // namespace
}  // namespace loot_test

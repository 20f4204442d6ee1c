/*
 * Plays through the skins shop and the daily reward by tapping, then checks coins, ownership and
 * labels. Every test gets its own preferences directory, so balances, opened skins and collected
 * days start empty. Popups are opened through OpenShown, which waits until they have settled,
 * because Tap aims at the place where a control is drawn at that moment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/config/ObjectConfig.h"
#include "meta/Currency.h"
#include "meta/daily/DailyReward.h"
#include "meta/skins/SkinsManager.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ScreenFixture.h"
#include "ui/daily/StickyFactorPopup.h"
#include "ui/skins/SkinsPopup.h"

namespace {

using meta::SkinsManager;
using platform::Ref;

// The game's skins and daily reward popups on a game screen, with the game's content and a real
// preferences file; every control is tapped where it is drawn. Skins: Classic (open), Mint 60,
// Royal 120, Chef 180, Ranger 260, NightOwl 350, four to a page.
class MetaPopupsTest : public ui_test::ScreenTest {
 protected:
  MetaPopupsTest() {
    // The process id and the test name keep test runs that go on at the same time out of each
    // other's files.
    _dir = std::filesystem::temp_directory_path() / ("pt-popups-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
    coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  }
  ~MetaPopupsTest() override {
    // The preferences must let go of the file store before its directory is deleted.
    platform::Prefs::Reset();
    std::filesystem::remove_all(_dir);
  }

  template <class T>
  T* OpenShown(const std::string& name) {
    T* opened = nullptr;
    screen->OpenPopup<T>(name, true, [&](T* p) { opened = p; });
    Frames(30);
    // Stays null if the popup did not open, so callers check it before use.
    return opened;
  }

  void Tap(platform::Transform* target) {
    ASSERT_NE(target, nullptr);
    auto* rect = dynamic_cast<platform::RectTransform*>(target);
    const platform::Vec2 at = rect->ScreenRect().center();
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Down, 1, at});
    // Press and release fall into separate frames, so the control sees the press before the
    // release arrives.
    Frames(1);
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Up, 1, at});
    Frames(2);
  }
  void Tap(ui::Popup* popup, const std::string& path) { Tap(popup->transform()->Find("Window/" + path)); }
  // Taps skin element `index` (its place in the configuration) on whatever page shows it.
  void TapSkin(ui::SkinsPopup* popup, int index) {
    // Must be a reference: the page is worked out from the element's address inside the vector,
    // and a copy would have an unrelated one. Position 5 gives 5 / 4 = page 1, position 3 gives
    // page 0. The position decides the page, while index() is the place in the configuration.
    for (const auto& element : popup->skins()) {
      if (!element || element->index() != index) continue;
      const int page = static_cast<int>(&element - &popup->skins().front()) / 4;
      popup->scrollSnap()->GoToPage(page, false);
      // Lets the page move into place before the tap; the centre of an element on another page is
      // not where the finger should land.
      Frames(2);
      Tap(element->transform());
      return;
    }
    FAIL() << "no element for skin " << index;
  }
  static std::string Shown(ui::Popup* popup, const std::string& path) {
    return popup->transform()->Find("Window/" + path)->gameObject()->GetComponent<platform::Text>()->GetText();
  }

  meta::Currency* coins = nullptr;

 private:
  std::filesystem::path _dir;
};

TEST_F(MetaPopupsTest, BuyingASkinChargesOnceAndSelectsIt) {
  // Enough for Mint at 60 but not for Royal at 120: the purchase leaves 40, and every later tap
  // must keep it there.
  coins->SetCount(100);
  auto* popup = OpenShown<ui::SkinsPopup>("SkinsPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PageCount(), 2) << "six skins, four to a page";
  EXPECT_EQ(popup->transform()->Find("Window/Dots")->children().size(), 2u);
  EXPECT_EQ(Shown(popup, "BuyButton/Label"), "Selected") << "the selected skin is chosen at first";

  TapSkin(popup, 1);
  EXPECT_EQ(popup->chosenSkinIndex(), 1);
  EXPECT_EQ(Shown(popup, "BuyButton/Price/Coins/Count"), "60");
  Tap(popup, "BuyButton");
  EXPECT_EQ(coins->Count(), 40);
  EXPECT_TRUE(SkinsManager::IsSkinOpen(1));
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 1);
  EXPECT_EQ(Shown(popup, "BuyButton/Label"), "Selected");
  Tap(popup, "BuyButton");
  EXPECT_EQ(coins->Count(), 40) << "an owned skin is not charged again";

  TapSkin(popup, 2);
  Tap(popup, "BuyButton");
  EXPECT_EQ(coins->Count(), 40) << "Royal costs 120: nothing changes";
  EXPECT_FALSE(SkinsManager::IsSkinOpen(2));
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 1);
  // The saved record agrees with the taps: skins 0 and 1 are open, 1 is selected, and the refused
  // skin 2 left no trace.
  EXPECT_EQ(platform::Prefs::GetString("Skins"), R"({"OpenedIndexes":[0,1],"NextItemProgress":0.0,"SelectedIndex":1})");
}

TEST_F(MetaPopupsTest, AnOwnedSkinIsSelectedWithoutACharge) {
  coins->SetCount(500);
  // Skin 5 is the second one on the second page, so opening on page 1 cannot be mistaken for the
  // default first page.
  SkinsManager::OpenSkin(5);
  SkinsManager::SetSelectedSkinIndex(5);
  auto* popup = OpenShown<ui::SkinsPopup>("SkinsPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->scrollSnap()->CurrentPage(), 1) << "opens on the selected skin's page";
  TapSkin(popup, 0);
  EXPECT_EQ(Shown(popup, "BuyButton/Label"), "Select");
  Tap(popup, "BuyButton");
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 0);
  EXPECT_EQ(coins->Count(), 500);
  EXPECT_EQ(Shown(popup, "BuyButton/Label"), "Selected");
}

TEST_F(MetaPopupsTest, TheDailyRewardIsCollectedOnceThenTheButtonCloses) {
  // A fixed clock makes the day rule independent of the date on which the tests run.
  platform::Clock::SetFixed(platform::Clock::FromDateTime(2026, 12, 25, 9));
  auto* popup = OpenShown<ui::StickyFactorPopup>("StickyFactorPopup");
  ASSERT_NE(popup, nullptr);
  // Kept to learn later whether the popup was destroyed; the plain pointer must not be used after
  // that.
  Ref<ui::StickyFactorPopup> ref(popup);
  ASSERT_EQ(popup->views().size(), 7u);
  for (const auto& view : popup->views()) EXPECT_FALSE(view->isEarned());
  EXPECT_EQ(Shown(popup, "CollectButton/Label"), "Collect!");
  EXPECT_EQ(Shown(popup, "Days/Day1/DayText"), "Day 1");
  EXPECT_EQ(Shown(popup, "Days/Day1/Header"), "+30");

  Tap(popup, "CollectButton");
  EXPECT_EQ(coins->Count(), 30);
  EXPECT_TRUE(popup->views()[0]->isEarned());
  EXPECT_FALSE(popup->views()[1]->isEarned());
  EXPECT_EQ(Shown(popup, "CollectButton/Label"), "Close");
  // The same button now closes, and the balance checked below shows that it did not pay a second
  // time.
  Tap(popup, "CollectButton");
  Frames(30);
  EXPECT_FALSE(ref) << "the second tap closes";
  EXPECT_EQ(coins->Count(), 30);

  // One tick more than a full day, so the next reward is due.
  platform::Clock::Advance(platform::Clock::TicksPerDay + 1);
  EXPECT_TRUE(ui::StickyFactorPopup::CanShow());
  // The first popup no longer exists, so the pointer is replaced with the newly opened one.
  popup = OpenShown<ui::StickyFactorPopup>("StickyFactorPopup");
  Tap(popup, "CollectButton");
  // The 30 coins of the first day plus 50 make 80.
  EXPECT_EQ(coins->Count(), 80) << "day 2 gives 50";
  EXPECT_EQ(meta::daily::DailyReward::EarnedCount(), 2);
}

}  // namespace

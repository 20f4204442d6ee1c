/*
 * Opens the popup templates, taps their buttons through the input queue and checks the effect on
 * the popup stack, the event bus and the stored level number. Counters subscribed to the
 * next-level and restart events show whether a double tap ran an action twice. A tap runs just
 * enough frames for its own input, so the popup may still be closing afterwards; tests that need
 * it gone run more frames. The picture picker is tested both through the step popup and alone,
 * without a screen.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/prefs/GlobalParameters.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "ui/BonusLevelPopup.h"
#include "ui/EmojyContainer.h"
#include "ui/PopupsConfig.h"
#include "ui/PopupsHandler.h"
#include "ui/ScreenFixture.h"
#include "ui/SettingsPopup.h"
#include "ui/StartGamePopup.h"
#include "ui/StepCompletePopup.h"
#include "ui/WinPopup.h"

namespace {

using platform::Ref;

// The shipped popup templates on a game screen; the player's taps go through the input queue.
class ResultPopupsTest : public ui_test::ScreenTest {
 protected:
  ResultPopupsTest() {
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
    // Taps are aimed at points taken from the elements' screen rectangles, so the input system is
    // given a screen size first.
    platform::InputSystem::Of(engine()).SetScreenSize(platform::Vec2(1080, 1920));
    Count(foundation::MainEnumEvent::NextLevel, nextLevels);
    Count(foundation::MainEnumEvent::Restart, restarts);
  }

  // The callback refers to locals of this call, so it has to run within the 30 frames. Callers use
  // onOpened to hand the popup its data, as the popup's opener would. Null when the callback did
  // not run.
  template <class T>
  T* OpenShown(const std::string& name, std::function<void(T*)> onOpened = {}) {
    T* opened = nullptr;
    screen->OpenPopup<T>(name, true, [&](T* p) {
      opened = p;
      if (onOpened) onOpened(p);
    });
    Frames(30);
    return opened;
  }

  // Taps the centre of the popup's element at `path` `times` times in a row, as fast as the input
  // queue takes them (a press and a release a frame each).
  void Tap(ui::Popup* popup, const std::string& path, int times = 1) {
    platform::Transform* t = popup->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    // Worked out once, so each tap of a series hits the same point even if the popup moves or
    // shrinks while closing. The cast relies on the element having a RectTransform.
    const platform::Vec2 at = static_cast<platform::RectTransform*>(t)->ScreenRect().center();
    auto& input = platform::InputSystem::Of(engine());
    for (int i = 0; i < times; ++i) {
      input.Push({platform::PointerPhase::Down, 0, at});
      input.Push({platform::PointerPhase::Up, 0, at});
    }
    // Two events per tap at one event a frame, and one frame to spare: a double tap runs 5 frames.
    Frames(2 * times + 1);
  }

  // The action holds a reference to the counter, so the counter has to live as long as the handle
  // kept here.
  void Count(foundation::MainEnumEvent key, int& counter) {
    _handles.push_back(foundation::EventManager::Add(key, foundation::NoArgAction([&counter] { ++counter; })));
  }

  // Counts the objects in the container, not the screen's own list, so it also finds a panel that
  // the list has dropped but the scene still holds.
  std::size_t PanelsLeft() const {
    std::size_t panels = 0;
    for (platform::Transform* child : container->transform()->children())
      panels += child->gameObject()->name == "Panel";
    return panels;
  }

  // Opens the step popup for `stage` the way its caller does and returns it shown.
  ui::Popup_Step_Complete* OpenStep(int stage, int* ended) {
    // The popup keeps the end action until it closes, so the count behind the pointer has to
    // outlive the popup.
    return OpenShown<ui::Popup_Step_Complete>("StepCompletePopup", [stage, ended](ui::Popup_Step_Complete* p) {
      p->Initialize([ended] { ++*ended; }, stage);
    });
  }

  int nextLevels = 0;
  int restarts = 0;

 private:
  // Declared after the counters, so the handles are destroyed before the counters their actions
  // refer to.
  std::vector<foundation::DisposeHandle> _handles;
};

TEST_F(ResultPopupsTest, EveryPopupOpensAndClosesThroughTheStackWithoutLeavingItsPanel) {
  platform::Prefs::SetInt("tutorial.State", 1);
  // A popup with two ways of closing is listed once for each. Every case starts from an empty
  // stack, because the one before it has to leave none behind.
  struct Case {
    const char* popup;
    const char* closer;
  } cases[] = {
      {"SettingsPopup", "Window/CloseButton"},      {"WinPopup", "Window/NextButton"},
      {"WinPopup", "Window/RestartButton"},         {"LosePopup", "Window/RestartButton"},
      {"BonusLevelPopup", "Window/NoThanksButton"}, {"BonusLevelPopup", "Window/PlayButton"},
      {"ChestPopup", "Window/NextButton"},          {"StepCompletePopup", "Window/ContinueButton"},
      {"PausePopup", "Window/ResumeButton"},        {"PausePopup", "Window/HomeButton"},
      {"StartGamePopup", "Window/PlayButton"},      {"TutorialPopup", "Window/PlayButton"},
      {"GenericPopup", "Window/OkButton"},          {"LicensePopup", "Window/AcceptButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.popup) + " closed by " + c.closer);
    screen->OpenPopup<ui::Popup>(c.popup, false);
    Frames(30);
    ASSERT_EQ(OpenCount(), 1u);
    ui::Popup* popup = screen->TopPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PanelsLeft(), 1u) << "one darkened panel while it is open";
    // The raw pointer serves for the tap; the Ref can still be asked once the popup is destroyed.
    Ref<ui::Popup> ref(popup);
    Tap(popup, c.closer);
    Frames(30);
    EXPECT_FALSE(ref) << "the popup is gone";
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_TRUE(screen->CurrentPanels().empty());
    EXPECT_EQ(PanelsLeft(), 0u) << "no darkened panel is left behind";
  }
}

TEST_F(ResultPopupsTest, NextLevelTappedTwiceAdvancesTheLevelNumberByOne) {
  platform::Prefs::SetString("LEVELNUM", "4");
  auto* popup = OpenShown<ui::WinPopup>("WinPopup");
  ASSERT_NE(popup, nullptr);
  // The second tap arrives while the popup is closing. If it counted, the level would be 6 and the
  // event would have been sent twice.
  Tap(popup, "Window/NextButton", 2);
  EXPECT_EQ(platform::Prefs::GetString("LEVELNUM", ""), "5");
  EXPECT_EQ(nextLevels, 1);
  // No frames are run in between: the popup has to be still there, closing, for this tap to find
  // its button.
  Tap(popup, "Window/RestartButton");
  EXPECT_EQ(restarts, 0) << "a closing popup ignores its other control";
}

TEST_F(ResultPopupsTest, RestartTappedTwiceRestartsOnce) {
  struct Case {
    const char* popup;
  } cases[] = {{"WinPopup"}, {"LosePopup"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    // The counter is shared by the cases, so each starts from 0.
    restarts = 0;
    auto* popup = OpenShown<ui::Popup>(c.popup);
    ASSERT_NE(popup, nullptr);
    Tap(popup, "Window/RestartButton", 2);
    Frames(30);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(nextLevels, 0);
    // The default of "1" stands in for a key that was never written, so the check passes as long
    // as a restart leaves the level number alone.
    EXPECT_EQ(platform::Prefs::GetString("LEVELNUM", "1"), "1");
  }
}

TEST_F(ResultPopupsTest, WinPopupKeepsTheRewardItIsOpenedWith) {
  meta::CurrencyReward reward{nullptr, 35};
  // Opened through the bus, not the screen, because the path that carries the reward to the popup
  // is what is tested. The currency is null, and just the count is compared.
  foundation::EventManager::Invoke<meta::CurrencyReward>(foundation::PopupsEnum::OpenWinPopup, reward);
  Frames(30);
  auto* popup = dynamic_cast<ui::WinPopup*>(screen->TopPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->reward().Count, 35);
}

TEST_F(ResultPopupsTest, NoThanksRunsTheEndActionOnceAndTheAdvertOnlyLogs) {
  int ended = 0;
  auto* popup = OpenShown<ui::BonusLevelPopup>(
      "BonusLevelPopup", [&ended](ui::BonusLevelPopup* p) { p->Initialize([&ended] { ++ended; }); });
  ASSERT_NE(popup, nullptr);
  Tap(popup, "Window/NoThanksButton", 2);
  EXPECT_EQ(ended, 1);

  // The count is not reset: it stays at 1 only if the play button leaves the end action alone.
  auto* second = OpenShown<ui::BonusLevelPopup>(
      "BonusLevelPopup", [&ended](ui::BonusLevelPopup* p) { p->Initialize([&ended] { ++ended; }); });
  ASSERT_NE(second, nullptr);
  Tap(second, "Window/PlayButton");
  EXPECT_EQ(ended, 1) << "the advert gives nothing";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "This ADS Invoke"));
}

TEST_F(ResultPopupsTest, StepPopupShowsTheNewPictureAndOneIconPerStepDone) {
  int ended = 0;
  ui::EmojyContainer& picker = ui::EmojyLogic::PopupEmojy();
  // Three openings fill the shared picker's memory, so that the next pick has to push one out.
  for (int i = 0; i < 3; ++i) {
    Tap(OpenStep(1, &ended), "Window/ContinueButton");
    Frames(30);
  }
  EXPECT_EQ(ended, 3);
  ASSERT_EQ(picker.emojyInJob.size(), 3u);
  // A copy, because the next opening changes the picker's own list.
  const std::vector<platform::Sprite*> before(picker.emojyInJob.begin(), picker.emojyInJob.end());

  ui::Popup_Step_Complete* popup = OpenStep(2, &ended);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(picker.emojyInJob.size(), 3u);
  platform::Sprite* pick = picker.emojyInJob.back();
  EXPECT_EQ(popup->sp->GetSprite(), pick);
  // With picks a, b, c before and d now, the list must read b, c, d: the newest is at the back and
  // a is gone.
  EXPECT_EQ(std::vector<platform::Sprite*>(picker.emojyInJob.begin(), picker.emojyInJob.end() - 1),
            std::vector<platform::Sprite*>(before.begin() + 1, before.end()))
      << "the oldest pick makes room";
  ASSERT_EQ(popup->stagesIco.size(), 3u);
  // At stage 2 the first slot shows the previous pick, the second shows the new one with its tick,
  // and the third stays hidden. Of the three texts, the one for stage 2 is on.
  EXPECT_EQ(popup->stagesIco[0].icoImage->GetSprite(), before[2]);
  EXPECT_EQ(popup->stagesIco[1].icoImage->GetSprite(), pick);
  EXPECT_TRUE(popup->stagesIco[1].tick->activeSelf());
  EXPECT_FALSE(popup->stagesIco[2].ico->activeSelf());
  EXPECT_FALSE(popup->stagesIco[2].tick->activeSelf());
  EXPECT_FALSE(popup->text1->activeSelf());
  EXPECT_TRUE(popup->text2->activeSelf());
  EXPECT_FALSE(popup->text3->activeSelf());
}

TEST(EmojyPicker, APickNeverRepeatsAnyOfTheLastThree) {
  // A plain test has no fixture to clear shared state, so it resets the statics itself, here and
  // at the end.
  testing_support::ResetAllStatics();
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  ui::EmojyContainer picker(ui::EmojyType::Popups);
  std::vector<platform::Sprite*> picks;
  std::set<platform::Sprite*> seen;
  for (int i = 0; i < 200; ++i) {
    platform::Sprite* pick = picker.GetSprite();
    ASSERT_NE(pick, nullptr);
    // Looks back three picks, or fewer at the start: the first pick is compared with nothing, the
    // second with one.
    for (std::size_t back = 1; back <= 3 && back <= picks.size(); ++back)
      ASSERT_NE(pick, picks[picks.size() - back]) << "pick " << i;
    picks.push_back(pick);
    seen.insert(pick);
  }
  // Four picks in a row must all differ, so fewer than four pictures could not have passed the
  // loop.
  EXPECT_GE(seen.size(), 4u);
  EXPECT_EQ(picker.emojyInJob.size(), 3u);
  testing_support::ResetAllStatics();
}

TEST_F(ResultPopupsTest, TheStartPopupOffersOnlyPopupsThatExistAndItsSettingsOpenOverIt) {
  platform::Prefs::SetInt("tutorial.State", 1);
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenStartGame);
  Frames(30);
  ui::Popup* start = screen->TopPopup();
  ASSERT_NE(dynamic_cast<ui::StartGamePopup*>(start), nullptr);
  // Each button is there exactly while the shipped popups list the popup it opens.
  struct Case {
    const char* button;
    const char* popup;
  } cases[] = {{"SettingsButton", "SettingsPopup"},
               {"QuestsButton", "QuestsPopup"},
               {"DailyRewardButton", "StickyFactorPopup"},
               {"SkinsButton", "SkinsPopup"}};
  for (const Case& c : cases) {
    // The expected state comes from the config itself, so the test holds whether or not a popup is
    // listed, as long as its button agrees.
    const bool listed = ui::PopupsHandler::FindTemplate(ui::PopupsConfig::Get(), c.popup) != nullptr;
    EXPECT_EQ(start->transform()->Find(std::string("Window/Menu/") + c.button)->gameObject()->activeSelf(), listed)
        << c.button;
  }
  Tap(start, "Window/Menu/SettingsButton");
  Frames(30);
  // The settings lie over the start popup, which stays open beneath them.
  ASSERT_EQ(OpenCount(), 2u);
  ui::Popup* settings = screen->TopPopup();
  ASSERT_NE(dynamic_cast<ui::SettingsPopup*>(settings), nullptr);
  Tap(settings, "Window/CloseButton");
  Frames(30);
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_EQ(screen->TopPopup(), start) << "closing the settings goes back to the start popup";
  // The settings take their own panel with them, and the one behind the start popup remains.
  EXPECT_EQ(screen->CurrentPanels().size(), 1u);
}

}  // namespace

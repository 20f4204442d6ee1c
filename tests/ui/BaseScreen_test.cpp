/*
 * Tests how a screen opens, stacks and closes popups, each with a dark panel behind it. A request
 * takes effect one frame later, so Open returns a pointer to a slot that is filled only then, and
 * the tests run a frame before they read it. Closing takes the popup off the stack at once, while
 * its object and panel may live on until their effects end. The tests therefore hold Ref handles,
 * which turn false when the object is destroyed, and check the stack, the callbacks and the
 * objects separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/ui/Button.h"

using platform::Ref;
using ui::GenericPopup;

namespace {

class BaseScreenTest : public ui_test::ScreenTest {};

// A popup class no template carries.
class OtherPopup : public ui::Popup {
  PT_REFLECT(ui_test, OtherPopup)
 protected:
  void OnAwake() override {}
  void OnStart() override {}
};

TEST_F(BaseScreenTest, OpensOneFrameLaterAwakeBeforeOnOpenedBeforeStart) {
  // -1 tells a callback that never ran apart from one that saw a count of 0.
  int awakeSeenByOnOpened = -1, startSeenByOnOpened = -1;
  GenericPopup* opened = nullptr;
  screen->OpenPopup<GenericPopup>("GenericPopup", false, [&](GenericPopup* p) {
    opened = p;
    awakeSeenByOnOpened = p->awakeCount();
    startSeenByOnOpened = p->startCount();
  });
  // Nothing exists in the frame of the request.
  EXPECT_EQ(opened, nullptr);
  // The panel is not made early either: the container is still empty.
  EXPECT_EQ(container->transform()->childCount(), 0);

  Frames(1);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(awakeSeenByOnOpened, 1);
  EXPECT_EQ(startSeenByOnOpened, 0);
  EXPECT_EQ(screen->TopPopup(), opened);
  EXPECT_EQ(opened->ParentScreen.Get(), screen);
  // The panel goes under the popup: created first, so drawn behind it.
  ASSERT_EQ(container->transform()->childCount(), 2);
  EXPECT_EQ(container->transform()->GetChild(0)->gameObject(), Panel(0)->gameObject());
  EXPECT_EQ(container->transform()->GetChild(1)->gameObject(), opened->gameObject());

  Frames(1);
  EXPECT_EQ(opened->startCount(), 1);
}

TEST_F(BaseScreenTest, PanelDarkensAndOpenedFiresWhenTheShowEffectEnds) {
  GenericPopup** popup = Open("GenericPopup");
  int opened = 0;
  // The slot is empty until this frame has run, and the show effect is still going after it, so
  // the listener is attached in time.
  Frames(1);
  (*popup)->Callbacks.Opened.AddListener(platform::Action<>([&] { ++opened; }));
  Frames(30);  // 0.5 s: both 0.2 s fades are over
  EXPECT_EQ(opened, 1);
  EXPECT_FLOAT_EQ(Panel(0)->color.a, ui::BaseScreen::kPanelAlpha);
  EXPECT_EQ(Panel(0)->color.r, 0.f);
}

// This popup is saved with its root already shown, so there is no show effect whose end could
// raise Opened; the start count proves that it did come up.
TEST_F(BaseScreenTest, RootSavedShownNeverRaisesOpened) {
  GenericPopup** popup = Open("ShownPopup");
  Frames(1);
  int opened = 0;
  (*popup)->Callbacks.Opened.AddListener(platform::Action<>([&] { ++opened; }));
  Frames(30);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ((*popup)->startCount(), 1);
}

TEST_F(BaseScreenTest, TwoPopupsInOneFrameEachGetTheirOwnPanel) {
  GenericPopup** first = Open("GenericPopup");
  GenericPopup** second = Open("InstantPopup");
  Frames(1);
  ASSERT_NE(*first, nullptr);
  ASSERT_NE(*second, nullptr);
  ASSERT_EQ(OpenCount(), 2u);
  // The stack keeps the order of the requests, even within one frame.
  EXPECT_EQ(screen->CurrentPopupsP[0].Get(), *first);
  EXPECT_EQ(screen->CurrentPopupsP[1].Get(), *second);
  ASSERT_EQ(screen->CurrentPanels().size(), 2u);
  EXPECT_NE(Panel(0), Panel(1));
}

// Closing removes the closing popup's own stack entry and panel, whichever is on top; the other
// popup keeps its dark panel.
struct CloseCase {
  const char* label;
  int closing;  // 0: the lower (first opened), 1: the top
};

class CloseOwnPairTest : public BaseScreenTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseOwnPairTest, RemovesOnlyTheClosingPopupsPair) {
  // A braced list is evaluated from left to right, so slot 0 is the lower popup and slot 1 the top
  // one.
  GenericPopup** slots[2] = {Open("InstantPopup"), Open("InstantPopup")};
  Frames(1);
  Frames(20);
  const int closing = GetParam().closing, staying = 1 - closing;
  // The handles are taken before closing, because both the plain pointers and the stack indexes
  // stop fitting afterwards.
  Ref<GenericPopup> closingPopup(*slots[closing]);
  Ref<GenericPopup> stayingPopup(*slots[staying]);
  Ref<platform::Image> closingPanel(Panel(closing));
  Ref<platform::Image> stayingPanel(Panel(staying));
  int closed = 0;
  closingPopup->Callbacks.Closed.AddListener(platform::Action<>([&] { ++closed; }));

  closingPopup->Close();
  // The pair leaves the stack inside Close, before any frame runs. The remaining popup and its
  // panel are now at index 0, whichever of the two was closed.
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_EQ(screen->CurrentPopupsP[0].Get(), stayingPopup.Get());
  EXPECT_EQ(Panel(0), stayingPanel.Get());

  Frames(20);  // the 0.15 s fade-out of the panel
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(closingPopup);
  EXPECT_FALSE(closingPanel);
  ASSERT_TRUE(stayingPanel);
  EXPECT_FLOAT_EQ(stayingPanel->color.a, ui::BaseScreen::kPanelAlpha);
  EXPECT_TRUE(stayingPopup);
}

// The labels become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, CloseOwnPairTest, ::testing::Values(CloseCase{"Lower", 0}, CloseCase{"Top", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BaseScreenTest, CloseWaitsForTheHideEffectAndRunsOnce) {
  GenericPopup** popup = Open("GenericPopup");
  Frames(30);
  Ref<GenericPopup> ref(*popup);
  int closed = 0;
  ref->Callbacks.Closed.AddListener(platform::Action<>([&] { ++closed; }));
  ref->Close();
  // The second call comes while the popup is still hiding and must not raise Closed again.
  ref->Close();
  EXPECT_EQ(OpenCount(), 0u);
  // 3 frames are 0.05 s, well inside the fade; the 20 frames further down add 0.33 s and finish
  // it.
  Frames(3);
  EXPECT_EQ(closed, 0);  // the 0.2 s fade is still running
  EXPECT_TRUE(ref);
  Frames(20);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(container->transform()->childCount(), 0);
}

TEST_F(BaseScreenTest, FastCloseDestroysPopupAndPanelAtOnce) {
  GenericPopup** popup = Open("GenericPopup");
  Frames(30);
  Ref<GenericPopup> ref(*popup);
  Ref<platform::Image> panel(Panel(0));
  int closed = 0;
  ref->Callbacks.Closed.AddListener(platform::Action<>([&] { ++closed; }));
  ref->FastClose();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(OpenCount(), 0u);
  // The panel object still exists here, since destruction waits for the next frame, but it is
  // switched off so that it no longer shows.
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(panel);
}

TEST_F(BaseScreenTest, ClosingWhileTheRootIsHiddenCompletesAtOnce) {
  GenericPopup** popup = Open("InstantPopup");
  Frames(2);
  Ref<GenericPopup> ref(*popup);
  // With the root already hidden there is no hide effect to wait for, so Closed is raised inside
  // Close itself.
  ref->root()->DisableInstantly();
  int closed = 0;
  ref->Callbacks.Closed.AddListener(platform::Action<>([&] { ++closed; }));
  ref->Close();
  EXPECT_EQ(closed, 1);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(BaseScreenTest, CloseCurrentClosesTheTopAndDoesNothingWhenEmpty) {
  // Both ways of closing are tried on an empty stack first.
  screen->CloseCurrentPopup();
  screen->CloseCurrentFast();
  Frames(1);
  EXPECT_EQ(OpenCount(), 0u);

  GenericPopup** lower = Open("InstantPopup");
  GenericPopup** top = Open("InstantPopup");
  Frames(2);
  Ref<GenericPopup> lowerRef(*lower), topRef(*top);
  screen->CloseCurrentFast();
  Frames(1);
  EXPECT_FALSE(topRef);
  EXPECT_TRUE(lowerRef);
  // With the top popup gone, the lower one has become the current popup.
  screen->CloseCurrentPopup();
  Frames(1);
  EXPECT_FALSE(lowerRef);
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(BaseScreenTest, PopupDestroyedWithoutClosingLeavesNoPanelBehind) {
  GenericPopup** popup = Open("InstantPopup");
  // A second popup stays open, so the call below has a living one to close besides the dead pair.
  Open("InstantPopup");
  Frames(2);
  Ref<platform::Image> panel(Panel(0));
  // Destroying the object goes round Close, so the popup's panel is left without its owner.
  engine().Destroy((*popup)->gameObject());
  Frames(1);
  screen->CloseCurrentPopup();  // prunes the dead pair on the way
  Frames(20);
  EXPECT_FALSE(panel);
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(BaseScreenTest, PanelFlags) {
  // Default: a button on the panel that closes the popup; skipBlackButton: none.
  GenericPopup** withButton = Open("InstantPopup");
  Open("InstantPopup", true);
  Frames(2);
  auto* button = Panel(0)->gameObject()->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  // With no transition the button does not recolour the panel when it is pressed.
  EXPECT_EQ(button->transition, platform::Selectable::Transition::None);
  EXPECT_EQ(Panel(1)->gameObject()->GetComponent<platform::Button>(), nullptr);
  Ref<GenericPopup> ref(*withButton);
  // Panel 0 is not the top one, which shows that the button closes its own popup and not the
  // current one.
  button->Press();
  EXPECT_TRUE(ref->isClosed());

  // skipBlackField: the panel exists and stays transparent.
  screen->OpenPopup<GenericPopup>("InstantPopup", {}, {}, false, false, true);
  Frames(30);
  // Pressing the button left one popup open, so the new one makes two and its panel is at index 1.
  ASSERT_EQ(OpenCount(), 2u);
  EXPECT_EQ(Panel(1)->color.a, 0.f);
}

TEST_F(BaseScreenTest, UnknownNameOrWrongClassLogsAndCallsOnClose) {
  ExpectErrors();
  int closes = 0;
  bool opened = false;
  screen->OpenPopup<GenericPopup>(
      "NoSuchPopup", [&](GenericPopup*) { opened = true; }, [&] { ++closes; });
  // The template exists but carries a GenericPopup, so asking for another class ends in the same
  // error as an unknown name.
  screen->OpenPopup<OtherPopup>(
      "GenericPopup", [&](OtherPopup*) { opened = true; }, [&] { ++closes; });
  screen->OpenPopup<GenericPopup>("AlsoMissing");  // short form: no onClose
  Frames(2);
  EXPECT_FALSE(opened);
  // Two of the three requests passed an onClose; the third shows that leaving it out is allowed.
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(OpenCount(), 0u);
  // A failed request leaves no panel behind either.
  EXPECT_EQ(container->transform()->childCount(), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Popup not found NoSuchPopup"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Popup not found GenericPopup"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Popup not found AlsoMissing"));
}

TEST_F(BaseScreenTest, PopupWithoutAnyScreenStillHidesAndGoes) {
  GenericPopup** popup = Open("InstantPopup");
  Frames(2);
  Ref<GenericPopup> ref(*popup);
  engine().Destroy(screen->gameObject());
  Frames(1);
  // The popup outlives its screen, so Close has to finish and remove the popup without one.
  ASSERT_TRUE(ref);
  ref->Close();
  Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace

/*
 * Clicks toggles and sets them from code, alone and in a group, then checks their states, their
 * check marks and the order of notifications. The fixture creates the group but leaves the toggles
 * out of it; a test that wants group behaviour calls SetGroup on each. Every change that is
 * announced lands in `journal` as index and new state, so an unexpected or missing notification
 * shows up as a difference there.
 */
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/ToggleGroup.h"

namespace widgets_test {
namespace {

// Three toggles in a row, 200 units apart, each with a check mark graphic, journaling changes.
class ToggleTest : public WidgetTest {
 protected:
  ToggleTest() {
    group = canvas->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      // Left edges are 100, 300 and 500; with a width of 150 there are gaps of 50 between toggles.
      GameObject* go = Element("Toggle" + std::to_string(i), nullptr, Rect{100.f + 200.f * i, 100, 150, 150});
      GameObject* check = Element("Check", go->transform(), Rect{25, 25, 100, 100});
      Toggle* t = go->AddComponent<Toggle>();
      t->graphic = check->GetComponent<Graphic>();
      // Fixes the starting state whatever the default is, and comes before the listener is added
      // so that the journal starts empty.
      t->SetIsOnWithoutNotify(false);
      t->onValueChanged.AddListener(
          [this, i](bool on) { journal.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
      toggles.push_back(t);
    }
    Frames(1);
  }
  // 175 is the centre of the first toggle, 100 + 75; the others follow at 375 and 575.
  void Click(int i) { Tap(175.f + 200.f * i, 175.f); }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (Toggle* t : toggles) s.push_back(t->isOn());
    return s;
  }
  // A check mark is shown or hidden by enabling its graphic, not by activating its object.
  bool CheckShown(int i) const { return toggles[i]->graphic->enabled(); }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> journal;
};

TEST_F(ToggleTest, WithoutGroupAClickFlipsAndShowsTheCheckMark) {
  Click(0);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(CheckShown(0));
  Click(0);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(CheckShown(0));
  // The click that follows must change neither the state nor the journal, which stays at two
  // entries.
  toggles[0]->SetInteractable(false);
  Click(0);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(journal, (std::vector<std::string>{"0:on", "0:off"}));
}

TEST_F(ToggleTest, GroupKeepsOneOnAndCannotBeSwitchedOff) {
  for (Toggle* t : toggles) t->SetGroup(group);
  group->EnsureValidState();  // none was on: the first goes on
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  // From here on the journal holds only what the clicks cause.
  journal.clear();

  Click(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The order matters: the toggle that was on reports off before the clicked one reports on.
  EXPECT_EQ(journal, (std::vector<std::string>{"0:off", "2:on"}));
  EXPECT_FALSE(CheckShown(0));
  EXPECT_TRUE(CheckShown(2));

  Click(2);  // the one on stays on
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));

  group->allowSwitchOff = true;
  Click(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // Only one entry is new, so the refused click above was not announced either.
  EXPECT_EQ(journal, (std::vector<std::string>{"0:off", "2:on", "2:off"}));
}

// A silent change still obeys the group: turning toggle 1 on turns toggle 0 off, updates both
// check marks and notifies no one.
TEST_F(ToggleTest, SetIsOnWithoutNotifyChangesStateQuietly) {
  for (Toggle* t : toggles) t->SetGroup(group);
  toggles[0]->SetIsOn(true);
  journal.clear();
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(CheckShown(1));
  EXPECT_FALSE(CheckShown(0));
  EXPECT_TRUE(journal.empty());
  toggles[1]->SetIsOn(true);  // unchanged: nothing to tell
  EXPECT_TRUE(journal.empty());

  // A toggle leaving the group (deactivated) no longer counts for it.
  toggles[1]->gameObject()->SetActive(false);
  // Checked before any frame runs, so leaving the group has to take effect at once.
  EXPECT_FALSE(group->AnyTogglesOn());
  Frames(1);
}

}  // namespace
}  // namespace widgets_test

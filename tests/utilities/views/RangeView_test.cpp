/*
 * Tests a view that shows a current value and a limit as one text and reports through two event
 * lists: one receives the current value, the other fires when the limit is reached. The second
 * test shows that the lists do not depend on a text being present.
 */
#include "utilities/views/RangeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "platform/ui/Text.h"

namespace {

class RangeViewTest : public views_test::ViewsTest {};

TEST_F(RangeViewTest, ShowsBothValuesAndReportsTheLimit) {
  Build(R"({ "name": "R", "components": [ { "type": "RectTransform" }, { "type": "Text" },
      { "type": "RangeTextView", "_textComponent": { "ref": "R" }, "_separator": " of " } ] })");
  auto* view = Get<utilities::RangeView>("R");
  std::vector<int> changed;
  int limits = 0;
  // The listeners write to locals of this test by reference, so the view must not be given values
  // after the test body ends.
  view->events()._onValueChanged.AddListener([&](int v) { changed.push_back(v); });
  view->events()._onLimitReached.AddListener([&] { ++limits; });

  struct Case {
    int current, limit;
    const char* text;
    bool limitReached;
  };
  // The limit counts as reached when current >= limit, so going past it (6 of 5) and an empty
  // range (0 of 0) both count, while -1 of 0 does not.
  const std::vector<Case> cases{
      {3, 5, "3 of 5", false}, {5, 5, "5 of 5", true},    {6, 5, "6 of 5", true},
      {0, 0, "0 of 0", true},  {-1, 0, "-1 of 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    changed.clear();
    limits = 0;
    view->SetValues(c.current, c.limit);
    EXPECT_EQ(Get<platform::Text>("R")->text, c.text);
    EXPECT_EQ(changed, std::vector<int>{c.current});
    // Three rows in a row are at or over their limit and each must report once, so the event
    // follows every such call and not just the first crossing.
    EXPECT_EQ(limits, c.limitReached ? 1 : 0);
  }
}

TEST_F(RangeViewTest, WithoutATextTheListsStillRun) {
  Build(R"({ "name": "R", "components": [ { "type": "RectTransform" }, { "type": "RangeTextView" } ] })");
  auto* view = Get<utilities::RangeView>("R");
  int changed = 0, limits = 0;
  view->events()._onValueChanged.AddListener([&](int) { ++changed; });
  view->events()._onLimitReached.AddListener([&] { ++limits; });
  view->SetValues(2, 2);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(limits, 1);
}

}  // namespace

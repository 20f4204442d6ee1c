/*
 * Tests an image fill that moves to its target over time instead of jumping. The fixture builds
 * one bar with a 0.4 s tween and records each value the view raises; the tests count arrivals
 * through completion callbacks. They cover a full run, a tween replaced or stopped by a newer
 * value, and a view destroyed midway.
 */
#include "utilities/views/TweenImageFillView.h"

#include <gtest/gtest.h>

#include <vector>

#include "ViewsFixture.h"
#include "platform/scene/Engine.h"

namespace {

class TweenFillTest : public views_test::ViewsTest {
 protected:
  TweenFillTest() {
    Build(R"({ "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Image" },
        { "type": "TweenImageFillView", "FillingImage": { "ref": "Bar" }, "_duration": 0.4, "_ease": 1 } ] })");
    view = Get<utilities::TweenImageFillView>("Bar");
    view->Events._onValueChanged.AddListener([this](float v) { raised.push_back(v); });
    Frames(1);
  }
  float fill() const { return view->FillingImage->fillAmount; }

  utilities::TweenImageFillView* view = nullptr;
  std::vector<float> raised;
  int completions = 0;
};

TEST_F(TweenFillTest, FillMovesToTheTargetAndReportsOnArrival) {
  ASSERT_EQ(view->FillingImage->type, platform::Image::Type::Filled);
  view->SetValueInstantly(0.f);
  // Setting instantly raises its value too, so the list is emptied to leave only what the tween
  // reports.
  raised.clear();
  view->SetValue(0.8f, [this] { ++completions; });
  // 0.2 s of 0.4 s is half the way to 0.8, and the value is raised only on arrival.
  Frames(2, 0.1f);
  EXPECT_NEAR(fill(), 0.4f, 1e-4f);  // linear, halfway
  EXPECT_TRUE(raised.empty());
  Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(fill(), 0.8f);
  EXPECT_EQ(raised, std::vector<float>{0.8f});
  EXPECT_EQ(completions, 1);
  Frames(3, 0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(view->isTweening());

  // An explicit duration wins over the view's own.
  view->SetValue(0.f, 0.1f, [this] { ++completions; });
  // One frame covers the whole 0.1 s; with the view's own 0.4 s the fill would still be at 0.6.
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(fill(), 0.f);
  EXPECT_EQ(completions, 2);
}

// A new value replaces the running tween: the first target never completes.
TEST_F(TweenFillTest, NewValueReplacesTheRunningTween) {
  view->SetValueInstantly(0.f);
  raised.clear();
  int firstDone = 0;
  view->SetValue(1.f, [&] { ++firstDone; });
  Frames(2, 0.1f);
  view->SetValue(0.2f, [this] { ++completions; });
  // 0.6 s outlasts both the new tween and what was left of the first, so a first tween still
  // running would have shown itself by now.
  Frames(6, 0.1f);
  EXPECT_FLOAT_EQ(fill(), 0.2f);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(raised, std::vector<float>{0.2f});

  // Setting instantly also stops a tween in flight.
  view->SetValue(1.f, [&] { ++firstDone; });
  Frames(1, 0.1f);
  view->SetValueInstantly(0.6f);
  Frames(6, 0.1f);
  EXPECT_FLOAT_EQ(fill(), 0.6f);
  EXPECT_EQ(firstDone, 0);
  // The last value raised is the instant one, so the abandoned target of 1 was never reported.
  EXPECT_EQ(raised.back(), 0.6f);
}

TEST_F(TweenFillTest, DestroyedViewStopsItsTween) {
  view->SetValueInstantly(0.f);
  view->SetValue(1.f, [this] { ++completions; });
  Frames(1, 0.1f);
  // The image is fetched first because the view may not be used once destroyed. Only the view
  // component is destroyed, so its object and the image stay and can still be read.
  platform::Image* image = view->FillingImage.Get();
  engine().Destroy(view);
  Frames(1, 0.1f);
  const float stopped = image->fillAmount;
  Frames(6, 0.1f);
  EXPECT_EQ(image->fillAmount, stopped);
  // A fill strictly between the ends shows that the tween had started and was not rushed to its
  // target.
  EXPECT_GT(stopped, 0.f);
  EXPECT_LT(stopped, 1.f);
  EXPECT_EQ(completions, 0);
}

}  // namespace

/*
 * Presses and drags a slider by pointer and checks the value, the notifications and the shape of
 * the fill. The track is 400 units long from 100 to 500 and the maximum is 10, so the expected
 * value is (position - 100) / 400 * 10, or that share taken from the other end for reversed
 * directions. The fixture collects notifications in `values`.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/Image.h"

namespace widgets_test {
namespace {

// A slider over (100, 100)–(500, 500) with a fill area and a handle area covering it.
class SliderTest : public WidgetTest {
 protected:
  // The fill is stretched over its area, so the slider can show the value through the fill's
  // anchors alone. Both rects are assigned before the first frame.
  SliderTest() {
    GameObject* go = Element("Slider", nullptr, Rect{100, 100, 400, 400});
    GameObject* fillArea = Stretched("Fill Area", go->transform());
    GameObject* fill = Stretched("Fill", fillArea->transform(), true);
    GameObject* handleArea = Stretched("Handle Area", go->transform());
    GameObject* handle = UI::CreateObject("Handle", handleArea->transform());
    Rt(handle)->SetSizeDelta(Vec2(40, 40));
    slider = go->AddComponent<Slider>();
    slider->fillRect = Rt(fill);
    slider->handleRect = Rt(handle);
    slider->SetMaxValue(10.f);
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    Frames(1);
    // Drops anything reported during setup, so tests compare only their own changes.
    values.clear();
  }
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndTheFillFollows) {
  Down(200, 300);  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_EQ(slider->fillRect->anchorMax(), Vec2(0.25f, 1.f));
  Move(400, 310);
  Move(600, 310);  // past the end: clamped
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  // 250 of 400 is 0.625, hence 6.25.
  Move(350, 300);
  Up(350, 300);
  EXPECT_FLOAT_EQ(slider->value(), 6.25f);
  // One entry per change: the release at an unmoved position adds none, and the overshoot is
  // reported as the clamped 10.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.f, 6.25f}));
  const Rect fill = slider->fillRect->ScreenRect();
  EXPECT_FLOAT_EQ(fill.x, 100.f);
  EXPECT_FLOAT_EQ(fill.width, 250.f);
  const Rect handle = slider->handleRect->ScreenRect();
  EXPECT_FLOAT_EQ(handle.center().x, 350.f);

  slider->SetValueWithoutNotify(5.f);
  EXPECT_EQ(values.size(), 4u);
  // Silent for listeners, yet the fill still has to move.
  EXPECT_EQ(slider->fillRect->anchorMax(), Vec2(0.5f, 1.f));

  // Grabbing the handle off-centre does not make it jump.
  Down(310, 300);  // the handle spans 280–320
  EXPECT_FLOAT_EQ(slider->value(), 5.f);
  Move(350, 300);
  Up(350, 300);
  // The press was 10 right of the handle's centre and that distance is kept, so the centre lands
  // on 340: 240 of 400 gives 6, not the 6.25 under the pointer.
  EXPECT_FLOAT_EQ(slider->value(), 6.f);
}

TEST_F(SliderTest, WholeNumbersRoundAndNonInteractableIgnoresPointer) {
  slider->SetWholeNumbers(true);
  Down(233, 300);  // 3.325 along
  Up(233, 300);
  EXPECT_FLOAT_EQ(slider->value(), 3.f);
  // Values set from code are rounded just like pointer input.
  slider->SetValue(7.6f);
  EXPECT_FLOAT_EQ(slider->value(), 8.f);
  slider->SetInteractable(false);
  // This press would give 1 if it were accepted, so the 8 below shows it was ignored.
  Down(150, 300);
  Up(150, 300);
  EXPECT_FLOAT_EQ(slider->value(), 8.f);
}

TEST_F(SliderTest, DirectionsMeasureFromTheirStartEdge) {
  struct Case {
    Slider::Direction direction;
    Vec2 press;
    Vec2 anchorMin, anchorMax;  // of the fill
  };
  // Presses are a quarter along the tested axis but seven eighths along the other, so reading the
  // wrong axis would give 8.75 or 1.25. The fill reaches from the direction's start edge to the
  // press: for RightToLeft, from 0.25 to 1.
  const Case cases[] = {
      {Slider::Direction::LeftToRight, {200, 450}, {0, 0}, {0.25f, 1}},
      {Slider::Direction::RightToLeft, {200, 450}, {0.25f, 0}, {1, 1}},
      {Slider::Direction::BottomToTop, {450, 200}, {0, 0}, {1, 0.25f}},
      {Slider::Direction::TopToBottom, {450, 200}, {0, 0.25f}, {1, 1}},
  };
  for (const Case& c : cases) {
    // A scoped enum has no stream output of its own, hence the cast.
    SCOPED_TRACE(static_cast<int>(c.direction));
    slider->SetDirection(c.direction);
    Tap(c.press.x, c.press.y);
    const bool reversed =
        c.direction == Slider::Direction::RightToLeft || c.direction == Slider::Direction::TopToBottom;
    EXPECT_FLOAT_EQ(slider->value(), reversed ? 7.5f : 2.5f);
    EXPECT_EQ(slider->fillRect->anchorMin(), c.anchorMin);
    EXPECT_EQ(slider->fillRect->anchorMax(), c.anchorMax);
  }
}

TEST_F(SliderTest, FilledImageTakesTheValueAsItsFillAmount) {
  GameObject* bar = Stretched("Bar", slider->transform());
  auto* image = bar->AddComponent<Image>();
  image->type = Image::Type::Filled;
  // Replaces the fixture's fill; the image is already of the Filled type by then.
  slider->fillRect = Rt(bar);
  Tap(260, 300);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
  // The anchors stay stretched, since the value is shown by fillAmount (160 of 400 is 0.4) and not
  // by resizing.
  EXPECT_EQ(Rt(bar)->anchorMax(), Vec2(1.f));
}

}  // namespace
}  // namespace widgets_test

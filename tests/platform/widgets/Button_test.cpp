/*
 * Drives a button with simulated presses and frames, and checks the clicks it reports and the
 * colours it fades through. The fixture places one button and counts its clicks through a
 * listener. The tests then change the button or its canvas group, let frames pass and look at the
 * counter, the selection state and the graphic's colour.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>

#include "WidgetFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace widgets_test {
namespace {

class ButtonTest : public WidgetTest {
 protected:
  // The button spans x from 100 to 500 and y from 100 to 300, which decides which points in the
  // tests are inside.
  ButtonTest() {
    GameObject* go = Element("Button", nullptr, Rect{100, 100, 400, 200});
    button = go->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Frames(1);
  }
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseInsideWhileInteractable) {
  // A null setup leaves the button in its default, clickable state.
  struct Case {
    const char* what;
    std::function<void()> setup;
    Vec2 down, up;
    int clicks;
  };
  const Case cases[] = {
      {"down and up inside", nullptr, {150, 150}, {450, 250}, 1},
      {"released outside", nullptr, {150, 150}, {700, 150}, 0},
      {"pressed outside, released inside", nullptr, {700, 150}, {150, 150}, 0},
      {"not interactable", [this] { button->SetInteractable(false); }, {150, 150}, {150, 150}, 0},
      {"under a non-interactable canvas group",
       [this] { canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
       {150, 150},
       {150, 150},
       0},
      {"component disabled", [this] { button->SetEnabled(false); }, {150, 150}, {150, 150}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one button, so what an earlier one changed is undone first. A canvas group
    // left behind would also block the disabled-component case, which would then pass for the
    // wrong reason.
    button->SetInteractable(true);
    button->SetEnabled(true);
    if (auto* g = canvas->gameObject()->GetComponent<CanvasGroup>()) engine().DestroyImmediate(g);
    if (c.setup) c.setup();
    clicks = 0;
    Down(c.down.x, c.down.y);
    Frames(3);  // holding still does nothing
    Up(c.up.x, c.up.y);
    Frames(2);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonTest, TintFadesThroughPressedAndDisabledColours) {
  auto* graphic = button->GetComponent<Graphic>();
  graphic->color = Color{1.f, 0.5f, 0.f, 1.f};  // the base the tints multiply
  button->colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.f};
  button->colors.disabledColor = Color{1.f, 1.f, 1.f, 0.5f};
  // Gives the button a frame with the new base colour before the press.
  Frames(1);

  Down(200, 200);
  Frames(1, 0.05f);  // halfway through the 0.1 s fade
  EXPECT_GT(graphic->color.r, 0.5f);
  EXPECT_LT(graphic->color.r, 1.f);
  // Brings the total to 0.2 s, well past the fade. Pressed multiplies the base by 0.5, so red goes
  // from 1 to 0.5 and green from 0.5 to 0.25.
  Frames(3, 0.05f);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_NEAR(graphic->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(graphic->color.g, 0.25f, 1e-4f);

  Up(200, 200);
  Frames(3, 0.05f);
  EXPECT_NEAR(graphic->color.r, 1.f, 1e-4f);
  EXPECT_NEAR(graphic->color.g, 0.5f, 1e-4f);

  // A canvas group switching interaction off is picked up without any call on the button.
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Frames(4, 0.05f);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  // The disabled tint changes alpha alone: 1 times 0.5, while green keeps its base of 0.5.
  EXPECT_NEAR(graphic->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(graphic->color.g, 0.5f, 1e-4f);

  // A colour set from elsewhere becomes the new base.
  canvas->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
  graphic->color = Color::Green;
  Frames(4, 0.05f);
  EXPECT_EQ(graphic->color, Color::Green);
}

}  // namespace
}  // namespace widgets_test

/*
 * Tests the views that show a float on a widget: text, percentage, image fill, slider and dial. A
 * value given to SetValue is mapped by the view's processor, optionally inverted, then written to
 * the widget and raised through the value-changed list. The views are built from inline JSON, so
 * their data field names and references are exercised too. The first test checks the mapping
 * alone, the second drives every widget with the same values, and the rest cover clearing, the
 * postfix and the root.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "utilities/views/FloatTextView.h"
#include "utilities/views/ImageFillView.h"
#include "utilities/views/PercentageView.h"
#include "utilities/views/SemicircleWithArrowView.h"
#include "utilities/views/SliderView.h"

using platform::Image;
using platform::Text;

namespace {

// The signed difference of two angles in degrees, in (-180, 180].
float AngleBetween(float a, float b) {
  // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and a
  // single turn either way brings it into range. For example, 350 and 10 give 340, then -20, while
  // 310 and -50 give 0, as they are the same direction.
  float d = std::fmod(a - b, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

class FloatViewsTest : public views_test::ViewsTest {
 protected:
  // A fill view with the given processor (null: the default one) built from data.
  utilities::ImageFillView* FillView(const std::string& name, const std::string& processor, bool inverted) {
    // The view refers to the image on its own object by name, so each name may be used once per
    // test; otherwise the lookup could find an earlier object. The processor is a piece of JSON
    // inserted as it is, and leaving the field out keeps the default.
    std::string view = R"({ "type": "ImageFillView", "FillingImage": { "ref": ")" + name +
                       R"(" }, "_invertDirection": )" + (inverted ? "true" : "false");
    if (!processor.empty()) view += R"(, "Processor": )" + processor;
    view += " }";
    // The image starts half full, so a fill of 0 or 1 seen later must have been written by the
    // view.
    platform::GameObject* go = Build(R"({ "name": ")" + name + R"(", "components": [ { "type": "RectTransform" },
        { "type": "Image", "fillAmount": 0.5 }, )" +
                                     view + " ] }");
    return go->GetComponent<utilities::ImageFillView>();
  }
};

TEST_F(FloatViewsTest, ProcessorsMapTheValueBeforeItIsShown) {
  struct Case {
    const char* processor;  // "" keeps the default
    bool inverted;
    float value;
    float shown;
  };
  // The inverted rows follow max - value, taken before the processor runs. With the range 2 to 10,
  // a value of 1 becomes 10 - 1 = 9, which is already in range. With NormalizeFloat from 2 to 6, a
  // value of 1 becomes 5, and (5 - 2) / (6 - 2) = 0.75. Mirroring the finished result instead
  // would give 10 and 1.25 for these two rows.
  const std::vector<Case> cases{
      {"", false, 1.7f, 1.f},
      {"", false, -0.2f, 0.f},
      {"", true, 0.25f, 0.75f},
      {R"({ "type": "Clamp01Float" })", false, 0.4f, 0.4f},
      {R"({ "type": "ClampFloatInRange", "_min": 0, "_max": 10 })", true, 3.f, 7.f},
      {R"({ "type": "ClampFloatInRange", "_min": 0, "_max": 10 })", false, 12.f, 10.f},
      {R"({ "type": "ClampFloatInRange", "_min": 2, "_max": 10 })", true, 1.f, 9.f},
      {R"({ "type": "NormalizeFloat", "_min": 2, "_max": 6 })", false, 4.f, 0.5f},
      {R"({ "type": "NormalizeFloat", "_min": 2, "_max": 6 })", false, 8.f, 1.5f},  // not clamped
      {R"({ "type": "NormalizeFloat", "_min": 2, "_max": 6 })", true, 1.f, 0.75f},
      {R"({ "type": "NormalizeFloat", "_min": 3, "_max": 3 })", false, 5.f, 0.f},  // empty range: no NaN
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.processor) + (c.inverted ? " inverted, " : ", ") + std::to_string(c.value));
    // Objects of earlier cases stay in the scene, so the index keeps the names apart.
    utilities::ImageFillView* view = FillView("Case" + std::to_string(index++), c.processor, c.inverted);
    ASSERT_NE(view, nullptr);
    std::vector<float> raised;
    // The listener holds a reference to a vector that ends with this pass of the loop, so this
    // view must not be given a value in a later pass.
    view->Events._onValueChanged.AddListener([&](float v) { raised.push_back(v); });
    view->SetValue(c.value);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FLOAT_EQ(raised[0], c.shown);
    // The list receives the processed value even outside 0 to 1, while the image holds it clamped:
    // 7 is raised as 7 but fills to 1.
    EXPECT_FLOAT_EQ(view->FillingImage->fillAmount, std::clamp(c.shown, 0.f, 1.f));
  }
}

// Every kind of float view built from data, driven on the real frame loop.
TEST_F(FloatViewsTest, EachViewShowsTheValueOnItsWidget) {
  // The bar's event names Mirror, which comes later in the tree; this works because the fixture
  // resolves paths after the whole tree has been built. Each view refers to the widget it draws on
  // by its full path from the root.
  Build(R"({ "name": "Hud", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" },
          { "type": "FloatTextView", "_textComponent": { "ref": "Hud/Text" } } ] },
      { "name": "Percent", "components": [ { "type": "RectTransform" }, { "type": "Text" },
          { "type": "PercentageView", "_textComponent": { "ref": "Hud/Percent" } } ] },
      { "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Image", "fillMethod": 0 },
          { "type": "ImageFillView", "FillingImage": { "ref": "Hud/Bar" },
            "Events": { "_onValueChanged": [ { "target": "Hud/Mirror", "component": "FloatTextView", "method": "SetValue" } ] } } ] },
      { "name": "Mirror", "components": [ { "type": "RectTransform" }, { "type": "Text" },
          { "type": "FloatTextView", "_textComponent": { "ref": "Hud/Mirror" } } ] },
      { "name": "Circle", "components": [ { "type": "RectTransform" }, { "type": "Image", "fillMethod": 0 },
          { "type": "CircleFillView", "FillingImage": { "ref": "Hud/Circle" } } ] },
      { "name": "Half", "components": [ { "type": "RectTransform" }, { "type": "Image", "fillMethod": 0 },
          { "type": "SemicircleFillView", "FillingImage": { "ref": "Hud/Half" } } ] },
      { "name": "Slider", "components": [ { "type": "RectTransform" }, { "type": "Slider" },
          { "type": "SliderView", "_slider": { "ref": "Hud/Slider" }, "_invertDirection": true } ] },
      { "name": "Dial", "components": [ { "type": "RectTransform" },
          { "type": "SemicircleWithArrowView", "_arrow": { "ref": "Hud/Dial/Arrow" }, "_maximumAngle": 60 } ],
        "children": [ { "name": "Arrow", "transform": { "rotation": [20, 0, 10] }, "components": [ { "type": "RectTransform" } ] } ] }
    ] })");
  Frames(1);
  // Created as filled images, each with its fill method.
  EXPECT_EQ(Get<Image>("Hud/Bar")->type, Image::Type::Filled);
  EXPECT_EQ(Get<Image>("Hud/Bar")->fillMethod, Image::FillMethod::Horizontal);
  // All three images have fillMethod 0 in the data, so the differing methods read here must have
  // been set by the views.
  EXPECT_EQ(Get<Image>("Hud/Circle")->fillMethod, Image::FillMethod::Radial360);
  EXPECT_EQ(Get<Image>("Hud/Half")->fillMethod, Image::FillMethod::Radial180);

  struct Case {
    float value;
    const char* text;
    const char* percent;
    float fill;
    float slider;  // inverted
    float dialZ;   // 10 + 60 at 0, 10 - 60 at 1
  };
  // The arrow rests at z = 10 and its angle is 10 + (1 - 2 * value) * 60, so 0.25 gives 10 + 30 =
  // 40 and 0.57 gives 10 - 8.4 = 1.6. The last row is above 1 and must show the same as 1.
  const std::vector<Case> cases{
      {0.f, "0", "0%", 0.f, 1.f, 70.f},
      {0.25f, "0.25", "25%", 0.25f, 0.75f, 40.f},
      {0.57f, "0.57", "57%", 0.57f, 0.43f, 10.f - 0.14f * 60.f},
      {1.f, "1", "100%", 1.f, 0.f, -50.f},
      {3.f, "1", "100%", 1.f, 0.f, -50.f},
  };
  const char* views[] = {"Hud/Text", "Hud/Percent", "Hud/Bar", "Hud/Circle", "Hud/Half", "Hud/Slider", "Hud/Dial"};
  // The same widgets serve every row, so the dial has to work from its rest angle. Adding to the
  // current angle would give 70 + 30 = 100 in the second row instead of 40.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // All the views are reached through their common base type, so one loop can drive them
    // whatever their widget.
    for (const char* path : views) Get<utilities::FloatView>(path)->SetValue(c.value);
    Frames(1);
    EXPECT_EQ(Get<Text>("Hud/Text")->text, c.text);
    EXPECT_EQ(Get<Text>("Hud/Percent")->text, c.percent);
    EXPECT_FLOAT_EQ(Get<Image>("Hud/Bar")->fillAmount, c.fill);
    EXPECT_EQ(Get<Text>("Hud/Mirror")->text, c.text);  // bound in data to the bar's value-changed list
    EXPECT_FLOAT_EQ(Get<Image>("Hud/Circle")->fillAmount, c.fill);
    EXPECT_FLOAT_EQ(Get<Image>("Hud/Half")->fillAmount, c.fill);
    EXPECT_NEAR(Get<platform::Slider>("Hud/Slider")->value(), c.slider, 1e-6f);
    platform::Transform* arrow = engine().Find("Hud/Dial/Arrow")->transform();
    // Angles are compared as directions, since -50 may be read back as 310.
    EXPECT_NEAR(AngleBetween(arrow->localEulerAngles().z, c.dialZ), 0.f, 1e-3f);
    // Only z may turn; the tilt of 20 given in the data must survive each update.
    EXPECT_NEAR(AngleBetween(arrow->localEulerAngles().x, 20.f), 0.f, 1e-3f);
    EXPECT_NEAR(AngleBetween(arrow->localEulerAngles().y, 0.f), 0.f, 1e-3f);
  }
}

TEST_F(FloatViewsTest, ClearEmptiesTheFillAndReportsZero) {
  utilities::ImageFillView* view = FillView("Bar", "", false);
  // Set before the listener is added, so the list below holds only what Clear raises.
  view->SetValue(0.8f);
  std::vector<float> raised;
  view->Events._onValueChanged.AddListener([&](float v) { raised.push_back(v); });
  view->Clear();
  EXPECT_EQ(view->FillingImage->fillAmount, 0.f);
  EXPECT_EQ(raised, std::vector<float>{0.f});

  // Inverted, clearing shows the far end of the range, as a value of 0 does.
  view->ChangeDirection();
  view->Clear();
  EXPECT_EQ(view->FillingImage->fillAmount, 1.f);
}

TEST_F(FloatViewsTest, PercentageUsesItsPostfix) {
  Build(R"({ "name": "P", "components": [ { "type": "RectTransform" }, { "type": "Text" },
      { "type": "PercentageView", "_textComponent": { "ref": "P" }, "_postfix": " pct" } ] })");
  // The value is scaled by 100 and keeps its fraction, and the configured postfix stands in place
  // of the percent sign.
  Get<utilities::FloatView>("P")->SetValue(0.125f);
  EXPECT_EQ(Get<Text>("P")->text, "12.5 pct");
}

// A view's root shows and hides it; a view without a root ignores both calls.
TEST_F(FloatViewsTest, EnableAndDisableGoThroughTheRoot) {
  Build(R"({ "name": "V", "components": [ { "type": "RectTransform" }, { "type": "Text" },
      { "type": "FloatTextView", "_textComponent": { "ref": "V/Body" },
        "Root": { "type": "TransformRoot", "_root": { "ref": "V/Body" } } } ],
    "children": [ { "name": "Body", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })");
  auto* view = Get<utilities::FloatView>("V");
  platform::GameObject* body = engine().Find("V/Body");
  // The body is built inactive, so this check passes only if Enable really switches it on.
  view->Enable();
  EXPECT_TRUE(body->activeSelf());
  view->Disable();
  EXPECT_FALSE(body->activeSelf());

  utilities::ImageFillView* bare = FillView("Bare", "", false);
  bare->Enable();
  bare->Disable();
  // Without a root, Disable must not fall back to switching off the view's own object.
  EXPECT_TRUE(bare->gameObject()->activeSelf());
}

}  // namespace

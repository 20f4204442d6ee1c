#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace widgets_test {
namespace {

class WidgetDataTest : public WidgetTest {};

// A settings-like panel written as scene data: the widgets are built by name with their fields,
// references and bound callbacks, and then work with real input.
TEST_F(WidgetDataTest, PanelFromDataWorks) {
  GameObject* panel = Build(R"({
    "name": "Panel",
    "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 200] },
      { "type": "HorizontalLayoutGroup", "spacing": 50, "padding": { "left": 40, "top": 20 },
        "childControlWidth": false, "childControlHeight": false,
        "childForceExpandWidth": false, "childForceExpandHeight": false },
      { "type": "ToggleGroup", "allowSwitchOff": false } ],
    "children": [
      { "name": "Close", "components": [
          { "type": "RectTransform", "sizeDelta": [150, 150] },
          { "type": "Graphic" },
          { "type": "Button", "colors": { "fadeDuration": 0 },
            "onClick": [ { "target": "Canvas/Panel/Sound", "component": "Toggle", "method": "SetIsOn", "arg": false } ] } ] },
      { "name": "Sound", "components": [
          { "type": "RectTransform", "sizeDelta": [150, 150] },
          { "type": "Graphic" },
          { "type": "Toggle", "isOn": true, "group": { "ref": "Canvas/Panel" },
            "graphic": { "ref": "Canvas/Panel/Sound/Check" } } ],
        "children": [ { "name": "Check", "components": [ { "type": "RectTransform" }, { "type": "Graphic" } ] } ] },
      { "name": "Music", "components": [
          { "type": "RectTransform", "sizeDelta": [150, 150] },
          { "type": "Graphic" },
          { "type": "Toggle", "isOn": false, "group": { "ref": "Canvas/Panel" } },
          { "type": "LayoutElement", "ignoreLayout": true } ] },
      { "name": "Volume", "components": [
          { "type": "RectTransform", "sizeDelta": [400, 100] },
          { "type": "Graphic" },
          { "type": "Slider", "minValue": 0, "maxValue": 4, "wholeNumbers": true, "value": 1,
            "fillRect": { "ref": "Canvas/Panel/Volume/Fill" } } ],
        "children": [ { "name": "Fill", "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] } ] } ] } ] })");
  Frames(1);
  auto* sound = engine().Find("Canvas/Panel/Sound")->GetComponent<Toggle>();
  auto* music = engine().Find("Canvas/Panel/Music")->GetComponent<Toggle>();
  auto* volume = engine().Find("Canvas/Panel/Volume")->GetComponent<Slider>();
  ASSERT_TRUE(sound && music && volume);
  EXPECT_EQ(sound->group(), panel->GetComponent<ToggleGroup>());
  EXPECT_TRUE(sound->graphic->enabled());

  // Laid out in a row: Close at 40, Sound at 240, (Music ignored), Volume at 440..840.
  const Rect volumeRect = static_cast<RectTransform*>(volume->transform())->ScreenRect();
  EXPECT_FLOAT_EQ(volumeRect.x, 440.f);
  EXPECT_FLOAT_EQ(volumeRect.width, 400.f);
  EXPECT_FLOAT_EQ(volume->fillRect->anchorMax().x, 0.25f);

  Tap(740, 100);  // three quarters along the volume slider
  EXPECT_FLOAT_EQ(volume->value(), 3.f);

  Tap(315, 100);  // music is elsewhere; tap Sound: in a group the one on stays on
  EXPECT_TRUE(sound->isOn());

  Tap(115, 100);  // Close switches the sound toggle off through the bound call: the group refuses
  EXPECT_TRUE(sound->isOn());
  panel->GetComponent<ToggleGroup>()->allowSwitchOff = true;
  Tap(115, 100);
  EXPECT_FALSE(sound->isOn());
  EXPECT_FALSE(sound->graphic->enabled());
  EXPECT_FALSE(music->isOn());
}

}  // namespace
}  // namespace widgets_test

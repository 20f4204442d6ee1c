/*
 * Checks the layer that scopes events to a UI class by building a key from a fixed prefix, the
 * class's type name and the event key. The composed key is then used on the dynamic value and
 * array channels, so callbacks added through this layer can also be raised directly with the full
 * text. Adding, raising and removing must compose identical keys, or they would miss one another.
 */
#include "foundation/events/UIEventSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "EventBusFixture.h"
#include "foundation/events/EventKeys.h"

namespace ui {
// Supplies its name through a static member, including the namespace, which becomes part of the
// key.
struct GameScreen {
  static constexpr std::string_view kTypeName = "ui.GameScreen";
};
}  // namespace ui

struct TouchPanel {
  static constexpr std::string_view kTypeName = "TouchPanel";
};

namespace thirdparty {
struct Widget {};
}  // namespace thirdparty

// For a type that has no kTypeName member, the name comes from this specialization, so the class
// itself need not be changed.
template <>
struct foundation::UITypeName<thirdparty::Widget> {
  static constexpr std::string_view value = "thirdparty.Widget";
};

namespace foundation {
namespace {

using testing::Calls;
using UIEventSystemTest = testing::EventBusTest;

TEST_F(UIEventSystemTest, KeyIsPrefixTypeNameUnderscoreKey) {
  EXPECT_EQ(UIEventSystem::ComposeKey<ui::GameScreen>("TouchDown"), "UIVM_SWITCHER_ui.GameScreen_TouchDown");
  EXPECT_EQ(UIEventSystem::ComposeKey<TouchPanel>("TouchUp"), "UIVM_SWITCHER_TouchPanel_TouchUp");
  EXPECT_EQ(UIEventSystem::ComposeKey<thirdparty::Widget>(""), "UIVM_SWITCHER_thirdparty.Widget_");
  // Far longer than ordinary keys, to show that composing neither truncates nor limits the length.
  std::string longKey(300, 'k');
  EXPECT_EQ(UIEventSystem::ComposeKey<TouchPanel>(longKey), "UIVM_SWITCHER_TouchPanel_" + longKey);
}

TEST_F(UIEventSystemTest, EventsTravelOnTheDynamicChannelsUnderTheComposedKey) {
  UIEventSystem::AddEvent<ui::GameScreen>(
      "TouchDown", [this](const std::any& v) { calls.push_back("value " + std::to_string(std::any_cast<int>(v))); });
  UIEventSystem::AddEvent<ui::GameScreen>(PopupsEnum::OpenWinPopup, ObjectArrayAction([this](ObjectArray& a) {
                                            calls.push_back("array " + std::to_string(a.size()));
                                          }));
  // Spells the key out by hand, which proves that the callback sits on the plain dynamic channel
  // under exactly this text.
  DynamicEventManager::Invoke("UIVM_SWITCHER_ui.GameScreen_TouchDown", 1);
  UIEventSystem::InvokeEvent<ui::GameScreen>("TouchDown", 2);
  UIEventSystem::InvokeEvent<TouchPanel>("TouchDown", 3);  // another class, another key
  DynamicEventManager::Invoke("UIVM_SWITCHER_ui.GameScreen_OpenWinPopup", ObjectArray{1, 2});
  // The enum member contributes its name, so this hits the same key as the literal above; the
  // empty array is delivered and gives "array 0".
  UIEventSystem::InvokeEvent<ui::GameScreen>(PopupsEnum::OpenWinPopup, ObjectArray{});
  EXPECT_EQ(TakeCalls(), (Calls{"value 1", "value 2", "array 2", "array 0"}));

  // Kept in a variable because removal looks for the same action that was added, under the same
  // class and key.
  ObjectAction handler([this](const std::any&) { calls.push_back("removable"); });
  UIEventSystem::AddEvent<TouchPanel>("TouchUp", handler);
  UIEventSystem::RemoveEvent<TouchPanel>("TouchUp", handler);
  UIEventSystem::InvokeEvent<TouchPanel>("TouchUp", std::any());
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace foundation

/*
 * Builds a small shop panel from inline JSON in a test scene and uses it as a player would: show
 * it, tap Buy, spend coins elsewhere, close it. The fixture subscribes to the purchase event,
 * builds and wakes the tree, lets two frames pass and then takes the view from its static
 * accessor. The test finds the spawned item by its scene path and taps through the input system,
 * so a purchase runs from pointer to button to shop. It is judged by the coins, the saved index,
 * the event count and what the item displays.
 */
#include "meta/shop/ShopView.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/events/EventDisposal.h"
#include "foundation/events/EventManager.h"
#include "meta/Currency.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace meta_test {
namespace {

// A shop panel with one list, over the test shop configuration of two categories (Cheap: 3, 4
// coins and a last level; Dear: 1000). Coins start at 10.
constexpr const char* kPanel = R"({
  "name": "Canvas", "components": [{ "type": "RectTransform" }, { "type": "Canvas" }],
  "children": [{
    "name": "Shop",
    "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "ShopView", "_categories": [{ "ref": "Canvas/Shop/Window/List" }],
        "_root": { "type": "CanvasGroupRoot", "_canvasGroup": { "ref": "Canvas/Shop/Window" }, "_animationDuration": 0.1 } }],
    "children": [{
      "name": "Window", "active": false,
      "components": [{ "type": "RectTransform", "sizeDelta": [800, 800] }, { "type": "CanvasGroup", "alpha": 0 }],
      "children": [
        { "name": "Title", "components": [{ "type": "RectTransform" }, { "type": "Text" }] },
        { "name": "List", "components": [
          { "type": "RectTransform", "sizeDelta": [600, 600] },
          { "type": "VerticalLayoutGroup", "childControlWidth": true, "childControlHeight": true },
          { "type": "UpgradeCategoryPresenter", "_title": { "ref": "Canvas/Shop/Window/Title" },
            "_itemPrefab": "Templates/UI/ShopItem", "_parent": { "ref": "Canvas/Shop/Window/List" } }] }]
    }]
  }]
})";

class ShopViewTest : public testing_support::SceneTest {
 protected:
  ShopViewTest() {
    coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
    bought.Add(foundation::EventManager::Add("CheapBought", foundation::NoArgAction([this] { ++rewards; })));
    platform::SceneBuilder builder(engine(), "shop_view_test.json");
    platform::GameObject* root = builder.Build(platform::Json::parse(kPanel), nullptr, engine().activeScene(), false);
    // The refs in the panel are full scene paths, so they are looked up once the whole tree
    // exists, and the tree is woken after that, when its components can use them.
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    engine().WakeTree(root);
    Frames(2);
    shop = meta::shop::ShopView::Instance();
  }
  platform::GameObject* Item() { return engine().Find("Canvas/Shop/Window/List/ShopItem"); }
  std::string Text(const char* path) {
    return Item()->transform()->Find(path)->gameObject()->GetComponent<platform::Text>()->GetText();
  }
  // Reads the level bar as its fill, a share from 0 to 1.
  float Level() {
    return Item()->transform()->Find("Level")->gameObject()->GetComponent<platform::Image>()->fillAmount;
  }
  // Presses and releases at the centre of the Buy button, with a frame between so that the two
  // phases arrive separately. The position is read anew on each call, since the list may be laid
  // out again after a purchase.
  void TapBuy() {
    auto* buy = dynamic_cast<platform::RectTransform*>(Item()->transform()->Find("Buy"));
    const platform::Vec2 at = buy->ScreenRect().center();
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Down, 1, at});
    Frames(1);
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Up, 1, at});
    Frames(2);
  }

  meta::Currency* coins = nullptr;
  meta::shop::ShopView* shop = nullptr;
  int rewards = 0;
  // Declared after the counter its listener increments, so it is destroyed before it.
  foundation::EventDisposal bought;
};

TEST_F(ShopViewTest, ListsTheCategoriesItHasRoomForAndBuysWhatIsTappedWhileShown) {
  ASSERT_NE(shop, nullptr);
  bool warned = false;
  for (const auto& m : log.Messages(platform::LogLevel::Warning))
    warned = warned || m.find("2 shop categories but 1 presenters") != std::string::npos;
  EXPECT_TRUE(warned) << "the second category has no list to go into";
  ASSERT_EQ(shop->categories()[0]->Displays().size(), 1u);
  EXPECT_EQ(engine().Find("Canvas/Shop/Window/Title")->GetComponent<platform::Text>()->GetText(), "First");
  EXPECT_EQ(Text("Name"), "Cheap");

  EXPECT_FALSE(shop->IsShown());
  shop->Show();
  // The panel's animation lasts 0.1 seconds, so frames must pass before the shown state is
  // checked; closing below waits in the same way.
  Frames(12);
  EXPECT_TRUE(shop->IsShown());
  EXPECT_EQ(Text("Buy/Price"), "3");
  // The first of three levels: 1/3 is shown as 0.3, and after one purchase 2/3 becomes 0.7.
  EXPECT_FLOAT_EQ(Level(), 0.3f);
  EXPECT_FALSE(Item()->transform()->Find("Buy/Dim")->gameObject()->activeSelf());

  TapBuy();
  EXPECT_EQ(coins->Count(), 7);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(platform::Prefs::GetInt("shop.Cheap"), 1);
  EXPECT_EQ(Text("Buy/Price"), "4") << "the list is refreshed after a purchase";
  EXPECT_FLOAT_EQ(Level(), 0.7f);
  EXPECT_TRUE(Item()->transform()->Find("Bought")->gameObject()->activeSelf()) << "onBuy";

  coins->SetCount(2);  // spent elsewhere while the shop is open: the list follows
  // No frame runs after the count changes, so the dimming has to happen within SetCount itself.
  // Two coins do not cover the price of 4, and the tap that follows must leave coins, rewards and
  // saved index as they were.
  EXPECT_TRUE(Item()->transform()->Find("Buy/Dim")->gameObject()->activeSelf()) << "onCantBuy";
  TapBuy();
  EXPECT_EQ(coins->Count(), 2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(platform::Prefs::GetInt("shop.Cheap"), 1);

  shop->Close();
  Frames(12);
  EXPECT_FALSE(shop->IsShown());
}

}  // namespace
}  // namespace meta_test

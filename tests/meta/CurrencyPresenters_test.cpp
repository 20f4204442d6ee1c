/*
 * Tests the components that show a currency's count by building small scenes and reading what
 * reaches their texts and views. A currency asset is loaded, a presenter is pointed at it and at a
 * target, and after one frame a SetCount must travel through the currency to the text or bar.
 * Objects built by hand stay inactive until their fields are set, while the shipped counter is
 * instantiated from its template.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "meta/CurrencyReward.h"
#include "meta/shop/CurrencyProgressPresenter.h"
#include "meta/shop/SimpleCurrencyPresenter.h"
#include "meta/views/CurrencyCounterPresenter.h"
#include "meta/views/CurrencyProgressPresenter.h"
#include "meta/views/IconCurrencyView.h"
#include "platform/data/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"
#include "utilities/views/DigitalIntCounter.h"

namespace meta_test {
namespace {

// Keeps the values it is given in order, repeats included. Comparing the whole list therefore also
// fails on one update too many, which checking only the last value would hide.
class RecordingFloatView : public utilities::FloatView {
 public:
  std::vector<float> shown;
  std::string_view TypeName() const override { return "RecordingFloatView"; }

 protected:
  void InternalSetValue(float value) override { shown.push_back(value); }
};

class PresenterTest : public testing_support::SceneTest {
 protected:
  PresenterTest() { gold = platform::Resources::Load<meta::Currency>("Assets/Currencies/Gold"); }
  platform::Text* NewText(platform::GameObject* parent) {
    return engine().CreateGameObject("Text", parent->transform())->AddComponent<platform::Text>();
  }
  meta::Currency* gold = nullptr;  // starts at 50
};

TEST_F(PresenterTest, TheCounterShowsTheCountAndFollowsItUntilDestroyed) {
  platform::GameObject* go = engine().CreateGameObject("Counter");
  go->SetActive(false);  // components wake once their fields are set
  platform::Text* text = NewText(go);
  auto* counter = go->AddComponent<utilities::DirectIntCounterView>();
  counter->SetTarget(text);
  platform::Image* icon = engine().CreateGameObject("Icon", go->transform())->AddComponent<platform::Image>();
  auto* view = go->AddComponent<meta::IconCurrencyView>();  // finds the image below it
  auto* presenter = go->AddComponent<meta::CurrencyCounterPresenter>();
  presenter->SetCounter(counter);
  presenter->ObservableCurrency = platform::AssetRef<meta::Currency>(gold);
  presenter->View = platform::Ref<meta::CurrencyViewBase>(view);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(text->text, "50");
  EXPECT_EQ(icon->GetSprite(), gold->ShopIcon());
  gold->SetCount(63);
  EXPECT_EQ(text->text, "63");
  // Taken while the presenter still listens, and compared as a difference, so other listeners on
  // the same asset do not matter.
  const std::size_t listeners = gold->CountChanged().ListenerCount();
  engine().Destroy(go);
  Frames(1);
  EXPECT_EQ(gold->CountChanged().ListenerCount(), listeners - 1);
  gold->SetCount(70);  // nobody is left to show it
}

// The shipped coin counter on counts a 32-bit counter could not hold.
TEST_F(PresenterTest, TheShippedCoinCounterShowsCountsBeyond32Bits) {
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  const platform::GameObject* prefab = platform::Resources::LoadTemplate("Templates/UI/CoinCounter");
  meta::Currency* coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  // The shipped template and currency are already loaded, so the test root goes back before the
  // assertion, which would leave the test body on failure.
  platform::Resources::SetContentRoot(testing_support::TestContentDir());
  ASSERT_NE(prefab, nullptr);
  // This is 7 below the largest signed 32-bit value, so the reward of 100 has to cross that limit:
  // 2147483640 + 100 = 2147483740.
  coins->SetCount(2'147'483'640);
  platform::GameObject* counter = engine().Instantiate(prefab);
  Frames(1);
  const platform::Text* text = counter->transform()->Find("Count")->gameObject()->GetComponent<platform::Text>();
  EXPECT_EQ(text->text, "2147483640");
  meta::CurrencyReward(platform::AssetRef<meta::Currency>(coins), 100).TakeReward();
  Frames(100);
  EXPECT_EQ(text->text, "2147483740");
  coins->SetCount(std::numeric_limits<std::int64_t>::max());
  // The text may need up to kMaxRollFrames frames to arrive at a new count, however large the
  // jump, so the check waits that long.
  Frames(utilities::DigitalIntCounter::kMaxRollFrames);
  EXPECT_EQ(text->text, "9223372036854775807");
}

TEST_F(PresenterTest, ProgressShowsTheShareOfTheStartCountAndTheShopTextTheCount) {
  platform::GameObject* go = engine().CreateGameObject("Progress");
  go->SetActive(false);
  auto* bar = go->AddComponent<RecordingFloatView>();
  auto* progress = go->AddComponent<meta::CurrencyProgressPresenter>();
  progress->ObservableCurrency = platform::AssetRef<meta::Currency>(gold);
  progress->SetVisualizer(bar);
  platform::Text* text = NewText(go);
  auto* shop = go->AddComponent<meta::shop::CurrencyProgressPresenter>();
  shop->ObservableCurrency = platform::AssetRef<meta::Currency>(gold);
  shop->SetText(text);
  auto* simple = go->AddComponent<meta::shop::SimpleCurrencyPresenter>();
  simple->ObservableCurrency = platform::AssetRef<meta::Currency>(gold);
  int updates = 0;
  // Added before the object is activated, so the update of the first frame is counted as well.
  simple->callbacks().onUpdated.AddListener([&] { ++updates; });
  go->SetActive(true);
  Frames(1);
  gold->SetCount(25);
  // Gold starts at 50: the first frame shows 50 / 50 = 1, the change shows 25 / 50 = 0.5.
  EXPECT_EQ(bar->shown, (std::vector<float>{1.f, 0.5f}));
  EXPECT_EQ(text->text, "25");
  EXPECT_EQ(updates, 2) << "first frame and one change";
  EXPECT_EQ(shop->TypeName(), "ShopCurrencyProgressPresenter");
}

}  // namespace
}  // namespace meta_test

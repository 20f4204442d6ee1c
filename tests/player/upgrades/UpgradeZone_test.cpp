#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/config/ObjectConfig.h"
#include "loot/LootSaller.h"
#include "meta/Currency.h"
#include "meta/shop/ShopView.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/data/Resources.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/input/GameInputs.h"
#include "player/input/Joystick.h"
#include "player/upgrades/UpgradeTrigger.h"
#include "support/SceneFixture.h"
#include "ui/GameScreen.h"

namespace {

using platform::PointerPhase;
using platform::Vec2;
using platform::Vec3;

constexpr int kFinger = 1;

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// The shipped game scene, played with a finger: the joystick steers, buttons are tapped where
// they are drawn.
class UpgradeZoneTest : public testing_support::SceneTest {
 protected:
  UpgradeZoneTest() {
    platform::RegisterGameClips(false);
    platform::Resources::Clear();
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
  }

  void StartGame() {
    ASSERT_TRUE(platform::SceneManager::LoadScene("Game"));
    Frames(30);
    ASSERT_NE(ui::GameScreen::Instance()->TopPopup(), nullptr) << "the start popup";
    Tap(StickCentre());  // the first touch on the joystick area closes it
    Frames(30);
    ASSERT_EQ(ui::GameScreen::Instance()->TopPopup(), nullptr);
    character = engine().FindWithTag("Player");
    zone = engine().FindObjectsOfType<player::UpgradeTrigger>().front();
  }

  Vec2 StickCentre() {
    player::Joystick* stick = engine().FindObjectsOfType<player::GameInputs>().front()->Joystick.Get();
    return stick->background->ScreenRect().center();
  }
  void Push(PointerPhase phase, Vec2 at) { platform::InputSystem::Of(engine()).Push({phase, kFinger, at}); }
  void Tap(Vec2 at) {
    Push(PointerPhase::Down, at);
    Frames(1);
    Push(PointerPhase::Up, at);
    Frames(2);
  }

  // Holds the stick towards `goal` (world x/z) until the character is within `near` metres of it
  // or `until` says so; then lets go. False when it takes more than 10 s.
  template <class Until>
  bool WalkTowards(Vec3 goal, Until until) {
    const Vec2 centre = StickCentre();
    Push(PointerPhase::Down, centre);
    bool reached = false;
    for (int frame = 0; frame < 600 && !reached; ++frame) {
      const Vec3 at = character->transform()->position();
      const Vec2 way = glm::normalize(Vec2(goal.x - at.x, goal.z - at.z));
      Push(PointerPhase::Move, centre + way * 120.f);
      Frames(1);
      reached = until();
    }
    Push(PointerPhase::Up, centre);
    Frames(1);
    return reached;
  }

  meta::shop::ShopView* Shop() const { return meta::shop::ShopView::Instance(); }
  // The buy button of the item called `name` in the shop panel.
  platform::Button* BuyButton(const std::string& name) {
    for (platform::Button* button : Shop()->gameObject()->GetComponentsInChildren<platform::Button>()) {
      const auto* label = button->transform()->parent()->Find("Name");
      const auto* text = label ? label->gameObject()->GetComponent<platform::Text>() : nullptr;
      if (text && text->GetText() == name) return button;
    }
    return nullptr;
  }
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    for (const auto& r : engine().Service<platform::AudioSystem>().silent()->played()) clips.push_back(r.clip);
    return clips;
  }

  platform::GameObject* character = nullptr;
  player::UpgradeTrigger* zone = nullptr;
};

TEST_F(UpgradeZoneTest, TheShopOpensWhileTheCharacterStandsInTheZoneAndClosesWhenItLeaves) {
  StartGame();
  ASSERT_NE(zone, nullptr);
  ASSERT_NE(Shop(), nullptr);
  EXPECT_FALSE(Shop()->IsShown());
  const Vec3 centre = zone->transform()->position();
  EXPECT_GT(FlatDistance(character->transform()->position(), centre), 5.f) << "the zone is a walk away";

  ASSERT_TRUE(WalkTowards(centre, [&] { return Shop()->IsShown(); })) << "walked into the zone";
  Frames(40);  // the glide onto the stay point and the panel's fade
  EXPECT_TRUE(Shop()->IsShown());
  EXPECT_LT(FlatDistance(character->transform()->position(), zone->StayPoint()->position()), 0.05f);

  // Too few coins: the tap changes nothing but says so.
  meta::Currency* coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  ASSERT_EQ(coins->Count(), 0);
  platform::Button* speed = BuyButton("Speed");
  ASSERT_NE(speed, nullptr);
  const std::size_t before = Played().size();
  Tap(dynamic_cast<platform::RectTransform*>(speed->transform())->ScreenRect().center());
  const std::vector<std::string> played = Played();
  ASSERT_GT(played.size(), before) << "the failure sound";
  EXPECT_TRUE(played.back() == "click" || played.back() == "drop") << played.back();
  EXPECT_FALSE(platform::Prefs::HasKey("shop.PlayerSpeed"));
  EXPECT_FALSE(platform::Prefs::HasKey("upgrades.PlayerSpeed"));
  EXPECT_EQ(coins->Count(), 0);
  EXPECT_TRUE(platform::Haptics::null()->calls.empty());
  EXPECT_TRUE(Shop()->IsShown());

  // Walking out closes it; walking back in opens it again.
  const Vec3 away = centre + Vec3(-4.f, 0.f, -4.f);
  ASSERT_TRUE(WalkTowards(away, [&] { return FlatDistance(character->transform()->position(), away) < 0.5f; }));
  Frames(30);
  EXPECT_FALSE(Shop()->IsShown());
  ASSERT_TRUE(WalkTowards(centre, [&] { return Shop()->IsShown(); }));
}

// Coins that arrive while the character stands in the zone with the shop open buy at once: the
// stall pays two coins of 20 that fly to the counter on their own, and the Speed button then buys.
TEST_F(UpgradeZoneTest, CoinsThatArriveWhileStandingInTheZoneBuyWithoutSteppingOut) {
  StartGame();
  const Vec3 centre = zone->transform()->position();
  ASSERT_TRUE(WalkTowards(centre, [&] { return Shop()->IsShown(); }));
  Frames(40);
  meta::Currency* coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  ASSERT_EQ(coins->Count(), 0);
  loot::LootSaller* stall = nullptr;
  for (loot::LootSaller* saller : engine().FindObjectsOfType<loot::LootSaller>())
    if (saller->gameObject()->name == "SalePoint" && saller->transform()->parent()->gameObject()->name == "District1")
      stall = saller;
  ASSERT_NE(stall, nullptr);
  stall->SaleByPrice(2, 40);
  Frames(6 * 60);
  ASSERT_EQ(coins->Count(), 40) << "the coins reached the counter";
  ASSERT_TRUE(Shop()->IsShown()) << "still standing in the zone";
  platform::Button* speed = BuyButton("Speed");
  ASSERT_NE(speed, nullptr);
  Tap(dynamic_cast<platform::RectTransform*>(speed->transform())->ScreenRect().center());
  EXPECT_EQ(platform::Prefs::GetInt("upgrades.PlayerSpeed", 0), 1);
  EXPECT_EQ(coins->Count(), 0);
}

}  // namespace

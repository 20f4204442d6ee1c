#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "loot/DeliveryFixture.h"
#include "loot/LootSaller.h"
#include "loot/currency/CanvasAnimator.h"
#include "loot/currency/CollectableCurrency.h"
#include "loot/currency/CurrencyCollector.h"
#include "platform/camera/Camera.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/ObjectPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "spawning/SpawnControl.h"
#include "utilities/PopScale.h"

namespace loot_test {
namespace {

using platform::Vec3;

// The shipped sale point and coin on saved preferences: the character carries test items (cost
// 7 each) into the sale point and walks away richer by exactly what they cost.
class SalePointCoinsTest : public DeliveryTest {
 protected:
  SalePointCoinsTest() {
    _dir = std::filesystem::temp_directory_path() /
           ("pt-econ-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));

    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    const platform::GameObject* salePrefab = platform::Resources::LoadTemplate("Templates/Loot/SalePoint");
    coinTemplate = platform::Resources::LoadTemplate("Templates/Loot/Coin");  // cached for the payout's spawns
    coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
    platform::Resources::SetContentRoot(testing_support::TestContentDir());
    salePoint = engine().Instantiate(salePrefab);
    salePoint->transform()->SetPosition(Vec3(8, 0, 0));

    platform::GameObject* ground = engine().CreateGameObject("Ground");
    ground->tag = "Ground";
    auto* box = ground->AddComponent<platform::BoxCollider>();
    box->size = Vec3(60, 1, 60);
    box->center = Vec3(0, -0.5f, 0);

    platform::GameObject* cam = engine().CreateGameObject("Camera");
    cam->transform()->SetPosition(Vec3(8, 11.5f, -8));
    cam->transform()->SetRotation(platform::QuatFromEuler(Vec3(55, 0, 0)));
    auto* camera = cam->AddComponent<platform::Camera>();
    platform::GameObject* counter = engine().CreateGameObject("Counter");
    counter->transform()->SetPosition(Vec3(540, 1800, 0));
    platform::GameObject* animatorGo = engine().CreateGameObject("Animator");
    animatorGo->SetActive(false);
    auto* animator = animatorGo->AddComponent<loot::CanvasAnimator>();
    animator->SetTarget(counter->transform());
    animator->SetCameras(camera, nullptr);
    animatorGo->SetActive(true);

    _added = foundation::EventManager::Add(loot::CollectableCurrency::kAddedKey,
                                           foundation::NoArgAction([this] { ++added; }));
  }
  ~SalePointCoinsTest() override {
    ShutDown();
    platform::Prefs::Reset();
    std::filesystem::remove_all(_dir);
  }

  // The character with a coin collector volume on a child of its own, as the player template has.
  Character MakeCollectingCharacter(Vec3 at) {
    Character c = MakeCharacter(6, 1, at);
    platform::GameObject* child = engine().CreateGameObject("CoinCollector", c.go->transform());
    child->transform()->SetLocalPosition(Vec3(0, 0.6f, 0));
    child->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    auto* sphere = child->AddComponent<platform::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.2f;
    child->AddComponent<loot::CurrencyCollector>();
    return c;
  }

  int SpawnedCoins() {
    auto* control = salePoint->transform()->Find("Coins")->gameObject()->GetComponent<spawning::SpawnControl>();
    return control->Spawner()->Container()->Count();
  }

  // The live coins the sale point has made.
  std::vector<platform::GameObject*> LiveCoins() {
    std::vector<platform::GameObject*> out;
    auto* control = salePoint->transform()->Find("Coins")->gameObject()->GetComponent<spawning::SpawnControl>();
    for (const auto& coin : control->Spawner()->Container()->Instances)
      if (coin) out.push_back(coin.Get());
    return out;
  }

  platform::GameObject* salePoint = nullptr;
  const platform::GameObject* coinTemplate = nullptr;
  meta::Currency* coins = nullptr;
  int added = 0;
  std::filesystem::path _dir;

 private:
  foundation::DisposeHandle _added;
};

TEST_F(SalePointCoinsTest, SoldItemsBecomeCoinsThatTheCharacterCollectsForExactlyTheirCost) {
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Count(), 0);
  Character who = MakeCollectingCharacter(Vec3(0, 0.5f, 0));
  for (int i = 0; i < 2; ++i) who.collector->Collect(NewItem(who.go->transform()->position()));
  Stay(0.5f);
  ASSERT_EQ(who.stack->Quantity(), 2);
  const int cost = 2 * 7;

  WalkTo(who, Vec3(8, 0.5f, 0));
  Stay(3.f);  // well before any coin would collect itself
  EXPECT_EQ(who.stack->Quantity(), 0);
  EXPECT_EQ(SpawnedCoins(), cost) << "one coin of value 1 per unit of cost";
  EXPECT_EQ(added, cost);
  EXPECT_EQ(coins->Count(), cost);
  EXPECT_EQ(platform::Prefs::GetInt("Currency.Coins", -1), cost);

  Stay(1.f);
  int left = 0;
  for (const auto& coin : salePoint->transform()
                              ->Find("Coins")
                              ->gameObject()
                              ->GetComponent<spawning::SpawnControl>()
                              ->Spawner()
                              ->Container()
                              ->Instances)
    left += coin ? 1 : 0;
  EXPECT_EQ(left, 0) << "every coin was sold and removed";

  // What the preferences file holds, read back through a new connection.
  platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
  EXPECT_EQ(platform::Prefs::GetInt("Currency.Coins", -1), cost);
}

// The shipped coin counter on an overlay canvas: each coin the character walks over hides and a
// coin image flies on the HUD from where the coin lay to the counter; the counter pops as they
// land and counts up to exactly what was sold, and the images are put away for the next coins.
TEST_F(SalePointCoinsTest, CoinsFlyOnTheHudToTheCounterWhichPopsAndCountsUpToTheirValue) {
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  const platform::GameObject* counterPrefab = platform::Resources::LoadTemplate("Templates/UI/CoinCounter");
  platform::Resources::SetContentRoot(testing_support::TestContentDir());
  ASSERT_NE(counterPrefab, nullptr);
  engine().Find("Camera")->tag = "MainCamera";  // the counter flies from the main camera's view, as in the game
  platform::GameObject* hud = engine().CreateGameObject("Hud");
  platform::UI::AddRect(hud);
  hud->AddComponent<platform::Canvas>();
  platform::GameObject* counter = engine().Instantiate(counterPrefab, hud->transform());
  Stay(0.1f);
  auto* animator = counter->GetComponent<loot::CanvasAnimator>();
  ASSERT_EQ(loot::CanvasAnimator::Instance(), animator);
  auto* pop = counter->GetComponent<utilities::PopScale>();
  const platform::Text* count = counter->transform()->Find("Count")->gameObject()->GetComponent<platform::Text>();
  EXPECT_EQ(count->text, "0");

  Character who = MakeCollectingCharacter(Vec3(0, 0.5f, 0));
  for (int i = 0; i < 2; ++i) who.collector->Collect(NewItem(who.go->transform()->position()));
  Stay(0.5f);
  const int cost = 2 * 7;
  int mostInFlight = 0, poppingFrames = 0;
  everyFrame = [&] {
    mostInFlight = std::max(mostInFlight, animator->HudFlightsUnderWay());
    poppingFrames += pop->IsPopping() ? 1 : 0;
  };
  WalkTo(who, Vec3(8, 0.5f, 0));
  Stay(3.f);
  EXPECT_GT(mostInFlight, 1) << "several coins in the air at once";
  EXPECT_EQ(animator->HudFlightsUnderWay(), 0);
  EXPECT_EQ(added, cost);
  EXPECT_EQ(coins->Count(), cost);
  EXPECT_EQ(count->text, std::to_string(cost));
  EXPECT_GT(poppingFrames, 0);
  EXPECT_FALSE(pop->IsPopping());
  auto images = [&] {
    int n = 0;
    for (platform::Transform* child : hud->transform()->children()) {
      if (child->gameObject()->name.rfind("FlyingCoin", 0) != 0) continue;
      EXPECT_FALSE(child->gameObject()->activeSelf());
      ++n;
    }
    return n;
  };
  const int made = images();
  EXPECT_EQ(made, mostInFlight);

  // A second, smaller sale flies the images already made.
  WalkTo(who, Vec3(0, 0.5f, 0));
  who.collector->Collect(NewItem(who.go->transform()->position()));
  Stay(0.5f);
  added = 0;
  WalkTo(who, Vec3(8, 0.5f, 0));
  Stay(3.f);
  EXPECT_EQ(coins->Count(), cost + 7);
  EXPECT_EQ(count->text, std::to_string(cost + 7));
  EXPECT_EQ(images(), made) << "landed images are reused";
}

TEST_F(SalePointCoinsTest, TheCoinCounterAndThePlayerTemplatesLoadWithTheirCoinParts) {
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  const platform::GameObject* counter = platform::Resources::LoadTemplate("Templates/UI/CoinCounter");
  const platform::GameObject* player = platform::Resources::LoadTemplate("Templates/Player");
  platform::Resources::SetContentRoot(testing_support::TestContentDir());
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(player, nullptr);
  EXPECT_NE(counter->GetComponent<loot::CanvasAnimator>(), nullptr);
  EXPECT_NE(player->transform()->Find("CoinCollector")->gameObject()->GetComponent<loot::CurrencyCollector>(), nullptr);
}

// Coins sold and gone come back from the pool for the next coins: the same objects, shown whole
// again, collected again, and each coin pays its value once.
TEST_F(SalePointCoinsTest, CoinsReusedFromThePoolAreCollectedAgainAndPayOnceEach) {
  Character who = MakeCollectingCharacter(Vec3(0, 0.5f, 0));
  Step(1);  // the sale point starts
  const platform::ObjectPool& pool = platform::ObjectPool::Of(engine());
  const int ready = pool.FreeCount(coinTemplate);
  EXPECT_GE(ready, 14) << "the sale point makes its coins ready before the first sale";
  const platform::Transform* body = coinTemplate->transform()->GetChild(0);
  std::set<int> coinsSeen;                  // each coin made, by its instance id
  std::set<platform::GameObject*> objects;  // the objects that carried them
  int reusedCoins = 0;
  everyFrame = [&] {
    for (platform::GameObject* coin : LiveCoins()) {
      if (!coinsSeen.insert(coin->GetInstanceID()).second) continue;
      if (!objects.insert(coin).second) ++reusedCoins;
      // New, on a fresh or a reused object: as a fresh copy would be.
      const platform::Transform* shown = coin->transform()->GetChild(0);
      EXPECT_TRUE(shown->gameObject()->activeSelf());
      EXPECT_EQ(shown->localScale(), body->localScale());
      EXPECT_FALSE(coin->GetComponent<loot::CollectableCurrency>()->IsSold());
      EXPECT_TRUE(coin->GetComponent<loot::CollectableCurrency>()->CanTook());
    }
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 2; ++i) who.collector->Collect(NewItem(who.go->transform()->position()));
    Stay(0.5f);
    WalkTo(who, Vec3(8, 0.5f, 0));
    Stay(4.f);
    EXPECT_EQ(static_cast<int>(coinsSeen.size()), 14 * (round + 1));
    EXPECT_EQ(added, 14 * (round + 1));
    EXPECT_EQ(coins->Count(), 14 * (round + 1));
    EXPECT_TRUE(LiveCoins().empty()) << "every coin was sold and went back";
    EXPECT_EQ(pool.FreeCount(coinTemplate), ready);
    WalkTo(who, Vec3(0, 0.5f, 0));
  }
  EXPECT_GE(reusedCoins, 28) << "later sales run on the objects of the first";
  EXPECT_LE(static_cast<int>(objects.size()), ready) << "no coin object beyond those made ready";
  EXPECT_EQ(platform::Prefs::GetInt("Currency.Coins", -1), 42);
}

}  // namespace
}  // namespace loot_test

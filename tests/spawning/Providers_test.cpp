/*
 * Checks where spawn point providers put the next copy: which point they pick, whether the copy
 * gets a parent, and when they refuse. Most tests lay points one unit apart on x, so the returned
 * position tells which point was chosen. PileTest adds a storage and a provider that reads it,
 * because a pile is filled by count. Free points are judged by their children in the scene, so the
 * order of spawning, destroying and running a frame decides the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "SpawnFixture.h"
#include "loot/ItemStorageSpawnPointProvider.h"
#include "loot/LootStorage.h"
#include "platform/camera/Camera.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "spawning/FreePointProvider.h"
#include "spawning/FreeSphereCondition.h"
#include "spawning/RandomSpawnPointProvider.h"
#include "spawning/SceneObject.h"
#include "spawning/SerialSpawnPointProvider.h"
#include "spawning/SingleSpawnPointProvider.h"
#include "spawning/SpawnControl.h"
#include "spawning/TopScreenSpawnPointProvider.h"

namespace spawning_test {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vec3;
using spawning::SpawnParameters;

class ProviderTest : public SpawnTest {
 protected:
  // Points P0..P(n-1) under "Points", one unit apart on x, each turned by 10 * i degrees about y.
  std::vector<Ref<Transform>> MakePoints(int n) {
    // The name matters: the preset test looks this root up as "Points" and takes its children as
    // the points.
    GameObject* root = engine().CreateGameObject("Points");
    std::vector<Ref<Transform>> points;
    for (int i = 0; i < n; ++i) {
      GameObject* p = engine().CreateGameObject("P" + std::to_string(i), root->transform());
      p->transform()->SetPosition(Vec3(static_cast<float>(i), 0.f, 0.f));
      p->transform()->SetEulerAngles(Vec3(0.f, 10.f * static_cast<float>(i), 0.f));
      points.emplace_back(p->transform());
    }
    return points;
  }
  // Works only for points whose x is their index, as MakePoints sets them; rounding absorbs float
  // error, so 1.9999 still gives 2.
  static int IndexOf(const SpawnParameters& p) { return static_cast<int>(std::lround(p.Position.x)); }
};

TEST_F(ProviderTest, SerialAndPresetCycleThroughTheirPointsFromTheFirst) {
  auto points = MakePoints(3);
  spawning::SerialSpawnPointProvider serial;
  serial.points() = points;
  spawning::PresetSpawnPointProvider preset;
  // The preset is given just the parent transform, while the serial provider gets the list itself;
  // both have to yield the same order.
  preset.Preset = Ref<Transform>(At("Points"));
  for (spawning::SpawnParameterProvider* provider : {static_cast<spawning::SpawnParameterProvider*>(&serial),
                                                     static_cast<spawning::SpawnParameterProvider*>(&preset)}) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
      // Fresh parameters for each call, so an empty Parent can't be hidden by, or mistaken for, a
      // value from the call before.
      SpawnParameters p;
      ASSERT_TRUE(provider->TryGetParameters(p));
      EXPECT_FALSE(p.Parent) << "cycling providers place copies at the top level";
      order.push_back(IndexOf(p));
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1})) << provider->TypeName();
  }
  SpawnParameters second = serial.GetParameters();  // the sixth call: index 2
  // Five calls came before, and 5 mod 3 is 2; MakePoints turned that point by 10 * 2 = 20 degrees.
  EXPECT_NEAR(platform::EulerFromQuat(second.Rotation).y, 20.f, 1e-3f) << "the point's rotation is used";
}

TEST_F(ProviderTest, FreePointTakesTheFirstPointWithoutChildrenAndRefusesWhenAllAreTaken) {
  auto points = MakePoints(3);  // A, B, C
  // A child is what marks a point as taken, so B is skipped throughout this test.
  engine().CreateGameObject("Leftover", points[1].Get());
  spawning::FreePointProvider provider;
  provider.points() = points;
  const GameObject* prefab = platform::Resources::LoadTemplate("Templates/Spawning/Marker");

  SpawnParameters p;
  ASSERT_TRUE(provider.TryGetParameters(p));
  EXPECT_EQ(p.Parent.Get(), points[0].Get());
  // Spawning under the returned parent is what occupies A; the provider isn't told about it
  // separately.
  GameObject* onA = spawning::SceneObject::Spawn(prefab, p.Position, p.Rotation, p.Parent.Get());

  // A's object is destroyed at the end of this frame: until then A is taken, so C is next.
  engine().Destroy(onA);
  ASSERT_TRUE(provider.TryGetParameters(p));
  EXPECT_EQ(p.Parent.Get(), points[2].Get());
  Frames(1);
  ASSERT_TRUE(provider.TryGetParameters(p));
  EXPECT_EQ(p.Parent.Get(), points[0].Get()) << "A is free again once its object is gone";

  spawning::SceneObject::Spawn(prefab, points[0].Get());
  spawning::SceneObject::Spawn(prefab, points[2].Get());
  EXPECT_FALSE(provider.TryGetParameters(p));
  // p still held A from the last success, so this shows that a refusal also clears the parent.
  EXPECT_FALSE(p.Parent);
}

// The storage capacity and the number of points are both four, so the last point and the last free
// place run out together.
class PileTest : public ProviderTest {
 protected:
  void SetUp() override {
    storage = engine().CreateGameObject("Pallet")->AddComponent<loot::LootStorage>();
    storage->Init(loot::CollectionStorageParameters{4});
    pile.SetStorage(storage);
    pile.points() = MakePoints(4);
  }
  // The item goes into the storage but isn't placed under a point. The points stay without
  // children, so a point that is passed over was skipped because of the stored count.
  loot::Loot* StoreItem(const std::string& name) {
    auto* loot = engine().CreateGameObject(name)->AddComponent<loot::Loot>();
    storage->Add(Ref<loot::Loot>(loot));
    return loot;
  }
  loot::LootStorage* storage = nullptr;
  loot::ItemStorageSpawnPointProvider pile;
};

TEST_F(PileTest, NextItemGoesOnePastTheTopOfThePileAndAFullPileRefuses) {
  SpawnParameters p;
  ASSERT_TRUE(pile.TryGetParameters(p));
  EXPECT_EQ(p.Parent.Get(), pile.points()[0].Get()) << "an empty pile starts at the first point";
  StoreItem("a");
  StoreItem("b");
  ASSERT_TRUE(pile.TryGetParameters(p));
  // Two stored items take indexes 0 and 1, which makes index 2 the next place.
  EXPECT_EQ(p.Parent.Get(), pile.points()[2].Get());
  EXPECT_EQ(IndexOf(p), 2);
  StoreItem("c");
  StoreItem("d");
  EXPECT_FALSE(pile.TryGetParameters(p));
  // The earlier success had left point 2 in p, so the refusal must have emptied it.
  EXPECT_FALSE(p.Parent);
}

TEST_F(PileTest, ItemsWaitingToBeStoredKeepTheirPointsAndCountTowardsTheCapacity) {
  StoreItem("a");
  StoreItem("b");
  SpawnParameters p;
  ASSERT_TRUE(pile.TryGetParameters(p));
  // An item placed at point 2 that the storage has not received yet.
  GameObject* waiting = engine().CreateGameObject("waiting", p.Parent.Get());
  waiting->AddComponent<loot::Loot>();
  // Pending is set by hand to match the items placed so far. The next index is stored plus
  // waiting, 2 + 1 = 3; with two waiting the sum is 4, equal to the capacity, and the pile
  // refuses.
  pile.Pending = 1;
  ASSERT_TRUE(pile.TryGetParameters(p));
  EXPECT_EQ(p.Parent.Get(), pile.points()[3].Get()) << "never two items on one point";
  engine().CreateGameObject("waiting2", p.Parent.Get())->AddComponent<loot::Loot>();
  pile.Pending = 2;
  EXPECT_FALSE(pile.TryGetParameters(p)) << "two stored and two waiting fill a pile of four";
}

// P0 lies inside the wall at the origin, while a 0.3 sphere around P1 spans only 0.7 to 1.3 on x
// and is clear of it. The sensor at x = 5 serves the trigger checks at the end.
TEST_F(ProviderTest, RandomPointAvoidsBlockedPlacesWhileItCanAndNeverRefuses) {
  auto points = MakePoints(2);
  engine().CreateGameObject("Wall")->AddComponent<platform::BoxCollider>();
  GameObject* sensor = engine().CreateGameObject("Sensor");
  sensor->transform()->SetPosition(Vec3(5.f, 0.f, 0.f));
  sensor->AddComponent<platform::BoxCollider>()->isTrigger = true;
  Frames(1, 0.05f);  // one physics step takes in the trigger flag

  spawning::RandomSpawnPointProvider provider;
  provider.points() = points;
  provider.positionCondition().reset(std::make_unique<spawning::FreeSphereCondition>(0.3f, platform::AllLayers, false));
  std::set<int> used;
  // The draw is random, so one call proves little; over 40 even draws from two points, ignoring
  // the condition would almost surely turn up index 0.
  for (int i = 0; i < 40; ++i) {
    SpawnParameters p;
    ASSERT_TRUE(provider.TryGetParameters(p));
    used.insert(IndexOf(p));
  }
  EXPECT_EQ(used, std::set<int>{1}) << "the point inside the wall is drawn again";

  // Only the blocked point is left, so no repeated draw can help and the provider has to settle
  // for it.
  provider.points() = {points[0]};
  SpawnParameters p;
  EXPECT_TRUE(provider.TryGetParameters(p)) << "an unmet condition after every search is accepted";
  EXPECT_EQ(IndexOf(p), 0);

  // Trigger colliders count only when the condition does not ignore them.
  EXPECT_FALSE(spawning::FreeSphereCondition(0.3f, platform::AllLayers, false).IsMet(Vec3(5.f, 0.f, 0.f)));
  EXPECT_TRUE(spawning::FreeSphereCondition(0.3f, platform::AllLayers, true).IsMet(Vec3(5.f, 0.f, 0.f)));
  // The tested position is the wall's own centre, so only the empty mask can make it count as
  // free.
  EXPECT_TRUE(spawning::FreeSphereCondition(0.3f, 0u, false).IsMet(Vec3(0.f))) << "no layer in the mask";
}

TEST_F(ProviderTest, RandomRotationStaysWithinItsLimitsOnEveryAxis) {
  spawning::RandomSpawnPointProvider provider;
  // The first list holds the lower limits and the second the upper ones, in x, y, z order; equal
  // limits fix an axis, so only y varies here.
  provider.SetAngleLimits({0.f, 30.f, 0.f}, {0.f, 60.f, 0.f});
  for (int i = 0; i < 50; ++i) {
    const Vec3 e = platform::EulerFromQuat(provider.GetRotation());
    EXPECT_GE(e.y, 30.f - 1e-3f);
    EXPECT_LE(e.y, 60.f + 1e-3f);
    // An angle of about zero may be reported as 359.9995. Adding 0.5 before the modulo turns it
    // into 0.4995, so both sides of the wrap land near 0.5, where a plain comparison with 0 would
    // fail.
    EXPECT_NEAR(std::fmod(e.x + 0.5f, 360.f), 0.5f, 1e-3f);
  }
  // Three different fixed angles make a mix-up of axes show, which equal values would hide.
  provider.SetAngleLimits({20.f, 40.f, 60.f}, {20.f, 40.f, 60.f});
  const Vec3 e = platform::EulerFromQuat(provider.GetRotation());
  EXPECT_NEAR(e.x, 20.f, 1e-3f);
  EXPECT_NEAR(e.y, 40.f, 1e-3f);
  EXPECT_NEAR(e.z, 60.f, 1e-3f);
}

TEST_F(ProviderTest, SingleAndTopScreenPointsHaveNoParent) {
  auto points = MakePoints(2);
  spawning::SingleSpawnPointProvider single;
  single.SetSpawnPoint(points[1].Get());
  SpawnParameters p = single.GetParameters();
  EXPECT_EQ(IndexOf(p), 1);
  EXPECT_FALSE(p.Parent);

  Build(R"([
    { "name": "Cam", "tag": "MainCamera", "transform": { "position": [0, 10, -10], "rotation": [30, 0, 0] },
      "components": [ { "type": "Camera" } ] },
    { "name": "Root", "transform": { "position": [4, 1, 6] } },
    { "name": "Holder", "components": [ { "type": "SpawnControl", "ParameterProvider":
        { "type": "TopScreenSpawnPointProvider", "_root": { "ref": "Root" }, "_camera": { "ref": "Cam" }, "_offset": 2 } } ] }
  ])");
  auto* camera = Get<platform::Camera>("Cam");
  // The camera is tilted, so the height of the view's upper edge changes with depth; the expected
  // value is taken at the near plane.
  const float top = camera->ViewportToWorldPoint(Vec3(0.f, 1.f, camera->nearClipPlane)).y;
  SpawnParameters t = Get<spawning::SpawnControl>("Holder")->ParameterProvider->GetParameters();
  EXPECT_FLOAT_EQ(t.Position.x, 4.f);
  EXPECT_FLOAT_EQ(t.Position.z, 6.f);
  // Only x and z come from Root. Its own height of 1 plays no part: y is the upper edge minus the
  // offset of 2.
  EXPECT_NEAR(t.Position.y, top - 2.f, 1e-4f);
  EXPECT_FALSE(t.Parent);
}

}  // namespace
}  // namespace spawning_test

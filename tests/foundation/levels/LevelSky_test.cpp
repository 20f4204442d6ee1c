/*
 * Draws levels into a 64 by 64 offscreen target and reads pixels back, to check that a level's sky
 * colour reaches the screen behind the scene and goes away with the next level. SetUp builds a
 * camera, a ground plane and the level objects; the test then generates a level, draws it and
 * compares the top corners with the expected colour. Without a GL context the test is skipped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/levels/LevelManager.h"
#include "foundation/levels/SimpleLevelGenerator.h"
#include "platform/data/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/OffscreenGlTest.h"

namespace {

using foundation::LevelManager;
using platform::Color;

// Sums the differences of the three channels and ignores alpha. Being off by 1/255 in each channel
// gives about 0.012, still under the 0.02 that the test allows.
float ColorDistance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Real frames of a level with a sky (the test content's Main0, "#FF9966") and of one without.
class LevelSkyTest : public testing_support::OffscreenGlTest<64, 64> {
 protected:
  LevelSkyTest() {
    LevelManager::ResetStatics();
    // The sky colour is static too; one left over from another test would be taken for the default
    // here.
    platform::RenderSettings::ResetStatics();
  }
  ~LevelSkyTest() override {
    LevelManager::ResetStatics();
    platform::RenderSettings::ResetStatics();
  }

  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so nothing after this line has to
    // cope with a missing context.
    if (!s_window) GTEST_SKIP() << "no GL 3.3 context: " << s_error;
    renderer = &engine().Service<platform::Renderer>();
    ASSERT_TRUE(renderer->ready());
    renderer->SetFramebufferSize(64, 64);
    platform::GameObject* camera = engine().CreateGameObject("Camera");
    camera->tag = "MainCamera";
    // Above and behind the origin, looking down at it, so the ground fills the bottom of the
    // picture and the top rows stay sky.
    camera->transform()->SetPosition(platform::Vec3(0.f, 2.f, -8.f));
    camera->transform()->LookAt(platform::Vec3(0.f));
    platform::GameObject* ground = engine().CreateGameObject("Ground");
    ground->transform()->SetLocalScale(platform::Vec3(3.f, 1.f, 3.f));
    auto* look = ground->AddComponent<platform::MeshRenderer>();
    look->mesh = platform::PrimitiveMesh::Plane;
    look->color = *Color::FromHex("#8CD66A");
    auto* levels = engine().CreateGameObject("Levels");
    auto* generator = levels->AddComponent<foundation::SimpleLevelGenerator>();
    generator->SetRoot(engine().CreateGameObject("LevelRoot")->transform());
    levels->AddComponent<LevelManager>()->Generators.push_back(
        platform::Ref<foundation::LevelGeneratorBase>(generator));
    Frames(1);
  }
  static foundation::LevelDataBase* Level(const char* name) {
    return platform::Resources::Load<foundation::LevelDataBase>(std::string("Assets/Levels/") + name);
  }
};

TEST_F(LevelSkyTest, TheLevelsSkyIsDrawnAndTheNextLevelWithoutOneShowsTheSkyFromBefore) {
  const Color defaultSky = platform::RenderSettings::skyColor;
  LevelManager::Generate(Level("Main0"));
  const platform::PixelImage sunset = Draw();
  ASSERT_FALSE(sunset.empty());
  // Rows from the top: sky in the top corners, the ground in front of it at the bottom.
  for (int x : {0, 63}) EXPECT_LT(ColorDistance(sunset.At(x, 0), *Color::FromHex("#FF9966")), 0.02f) << x;
  const Color ground = sunset.At(32, 62);
  // The two colours differ in which channel leads: the ground "#8CD66A" has more green than red,
  // the sky "#FF9966" more red than green. A sky drawn over the ground would turn this around.
  EXPECT_GT(ground.g, ground.r) << "the level's sky is behind the scene, not over it";

  LevelManager::Generate(Level("Main1"));
  const platform::PixelImage plain = Draw();
  for (int x : {0, 63}) EXPECT_LT(ColorDistance(plain.At(x, 0), defaultSky), 0.02f) << x;
}

}  // namespace

/*
 * Checks that a template, given as an object or by path, is copied under a parent or at the top
 * level, and that a template that cannot be found yields null.
 */
#include "utilities/PrefabsCreator.h"

#include <gtest/gtest.h>

#include "UtilitiesFixture.h"

using utilities::PrefabsCreator;

namespace {

class PrefabsCreatorTest : public utilities_test::UtilitiesTest {};

TEST_F(PrefabsCreatorTest, CopiesUnderTheParentOrAtTheTop) {
  auto* creator = engine().CreateGameObject("Prefabs")->AddComponent<PrefabsCreator>();
  EXPECT_EQ(PrefabsCreator::Instance(), creator);
  creator->guiMarkerPrefab = "Templates/Crate";

  platform::GameObject* parent = engine().CreateGameObject("Parent");
  // Template turns the stored path into the template object, which is then copied under the
  // parent.
  platform::GameObject* under =
      PrefabsCreator::CreatePrefab(PrefabsCreator::Template(creator->guiMarkerPrefab), parent->transform());
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->transform()->parent(), parent->transform());
  EXPECT_FALSE(under->isTemplate());

  platform::GameObject* top = PrefabsCreator::CreatePrefab("Templates/Crate");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->transform()->parent(), nullptr);
  EXPECT_NE(top, under);
}

TEST_F(PrefabsCreatorTest, MissingTemplateGivesNothing) {
  ExpectErrors();
  // The cast selects the overload that takes a template object.
  EXPECT_EQ(PrefabsCreator::CreatePrefab(static_cast<const platform::GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(PrefabsCreator::CreatePrefab("Templates/NoSuchThing"), nullptr);
  // The logged error has to name the path that failed.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "NoSuchThing"));
}

}  // namespace

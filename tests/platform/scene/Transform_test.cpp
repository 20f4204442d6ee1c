/*
 * Builds small hierarchies and checks the transform arithmetic between world and local space, the
 * order and paths of children, and what reparenting does to position and active state. Results are
 * read straight after each call and no frame is run, so transforms and active flags have to be up
 * to date at once.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"

using platform::GameObject;
using platform::QuatFromEuler;
using platform::Vec3;

namespace {

// Rotations leave small rounding errors, so vectors are compared per axis within 1e-4.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::SceneTest {};

TEST_F(TransformTest, WorldAndLocalConversions) {
  GameObject* parent = engine().CreateGameObject("P");
  parent->transform()->SetLocalPosition(Vec3(10, 0, 0));
  parent->transform()->SetLocalRotation(QuatFromEuler(Vec3(0, 90, 0)));
  parent->transform()->SetLocalScale(Vec3(2, 2, 2));
  GameObject* child = engine().CreateGameObject("C", parent->transform());
  child->transform()->SetLocalPosition(Vec3(0, 0, 1));
  // +Z turned 90° about Y points along +X; scaled by 2.
  ExpectNear(child->transform()->position(), Vec3(12, 0, 0));
  ExpectNear(child->transform()->forward(), Vec3(1, 0, 0));
  // The way back: 12 - 10 = 2 along X, turned back to 2 along Z, divided by the scale gives 1.
  ExpectNear(parent->transform()->InverseTransformPoint(Vec3(12, 0, 0)), Vec3(0, 0, 1));
  // A direction is only rotated. With the scale applied its length would be 2.
  ExpectNear(parent->transform()->TransformDirection(Vec3(0, 0, 1)), Vec3(1, 0, 0));
  child->transform()->SetPosition(Vec3(10, 4, 0));
  // The world offset from the parent is 4 along Y, the axis of the turn, so only the scale
  // matters: 4 / 2 = 2.
  ExpectNear(child->transform()->localPosition(), Vec3(0, 2, 0));
  ExpectNear(child->transform()->lossyScale(), Vec3(2, 2, 2));
}

TEST_F(TransformTest, SetParentWithAndWithoutKeepingWorldPosition) {
  GameObject* a = engine().CreateGameObject("A");
  a->transform()->SetPosition(Vec3(5, 0, 0));
  GameObject* b = engine().CreateGameObject("B");
  b->transform()->SetPosition(Vec3(1, 1, 1));
  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), Vec3(1, 1, 1));
  // World 1 minus the parent's 5 gives -4.
  ExpectNear(b->transform()->localPosition(), Vec3(-4, 1, 1));
  // With false the local values are kept, so the former local position becomes the world position.
  b->transform()->SetParent(nullptr, false);
  ExpectNear(b->transform()->position(), Vec3(-4, 1, 1));
  // Detached from A, B has to be listed among the scene's roots again.
  EXPECT_EQ(engine().activeScene()->roots().size(), 2u);
}

TEST_F(TransformTest, ChildOrderAndPaths) {
  GameObject* root = engine().CreateGameObject("Root");
  GameObject* x = engine().CreateGameObject("X", root->transform());
  GameObject* y = engine().CreateGameObject("Y", root->transform());
  engine().CreateGameObject("Deep", y->transform());
  EXPECT_EQ(root->transform()->GetChild(0), x->transform());
  // Moving Y to the front pushes X from index 0 to 1.
  y->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0), y->transform());
  EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(engine().Find("Root/Y/Deep")->Path(), "Root/Y/Deep");
  // A path that matches only in part gives null, not the deepest object found.
  EXPECT_EQ(root->transform()->Find("Y/Nope"), nullptr);
}

TEST_F(TransformTest, CannotParentToOwnDescendant) {
  ExpectErrors();
  GameObject* a = engine().CreateGameObject("A");
  GameObject* b = engine().CreateGameObject("B", a->transform());
  // B is A's child, so this would close a loop. The call is refused with an error and A stays a
  // root.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "own descendant"));
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDisablesBehaviours) {
  GameObject* off = engine().CreateGameObject("Off");
  off->SetActive(false);
  GameObject* child = engine().CreateGameObject("Child");
  EXPECT_TRUE(child->activeInHierarchy());
  child->transform()->SetParent(off->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  // The object's own flag is untouched; only the state derived from its ancestors changed.
  EXPECT_TRUE(child->activeSelf());
}

}  // namespace

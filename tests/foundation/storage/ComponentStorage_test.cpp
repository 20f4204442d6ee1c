/*
 * Checks the static registry that finds a component by its type from a game object, its id or
 * another component on it. An object has one place per type and the first component registered
 * keeps it, so a later duplicate is ignored both when added and when removed. Entries whose
 * component has died read as absent.
 */
#include "foundation/storage/ComponentStorage.h"

#include <gtest/gtest.h>

#include "platform/scene/Behaviour.h"
#include "support/SceneFixture.h"

using foundation::ComponentStorage;

namespace {

struct Box : platform::Behaviour {
  std::string_view TypeName() const override { return "Box"; }
};

class ComponentStorageTest : public testing_support::SceneTest {
 protected:
  ComponentStorageTest() { ComponentStorage::ResetStatics(); }
  ~ComponentStorageTest() override { ComponentStorage::ResetStatics(); }
};

TEST_F(ComponentStorageTest, FirstRegistrationWinsAndARejectedDuplicateCannotRemoveIt) {
  auto* go = engine().CreateGameObject("Box");
  auto* first = go->AddComponent<Box>();
  // Same type on the same object, so both compete for one place.
  auto* second = go->AddComponent<Box>();
  ComponentStorage::Add(first);
  ComponentStorage::Add(second);
  EXPECT_EQ(ComponentStorage::GetElement<Box>(go), first);

  // Removal compares the component itself, not just object and type; otherwise the duplicate would
  // clear the first one's entry.
  ComponentStorage::Remove(second);
  Box* found = nullptr;
  EXPECT_TRUE(ComponentStorage::TryGetElement(go, found));
  EXPECT_EQ(found, first);

  ComponentStorage::Remove(first);
  EXPECT_FALSE(ComponentStorage::TryGetElement(go, found));
  // A failed lookup also clears the output, so the caller is not left with the earlier pointer.
  EXPECT_EQ(found, nullptr);
}

TEST_F(ComponentStorageTest, LookupsByIdComponentAndObject) {
  auto* go = engine().CreateGameObject("Box");
  auto* box = go->AddComponent<Box>();
  auto* other = engine().CreateGameObject("Other");
  EXPECT_EQ(ComponentStorage::GetElement<Box>(go), nullptr);  // no saver yet
  ComponentStorage::Add(box);
  EXPECT_EQ(ComponentStorage::GetElement<Box>(ComponentStorage::GetId(go)), box);
  // Any component leads to its object, even the transform. The cast picks the overload that takes
  // a component.
  EXPECT_EQ(ComponentStorage::GetElement<Box>(static_cast<const platform::Component*>(go->transform())), box);
  EXPECT_EQ(ComponentStorage::GetElement<Box>(other), nullptr);

  ComponentStorage::Remove<Box>(go);
  EXPECT_EQ(ComponentStorage::GetElement<Box>(go), nullptr);
  ComponentStorage::Add(box);
  // Taken while the object still exists; after the next line `go` must not be used.
  const int id = ComponentStorage::GetId(go);
  engine().DestroyImmediate(go);
  EXPECT_EQ(ComponentStorage::GetElement<Box>(id), nullptr);  // a destroyed component reads absent
}

}  // namespace

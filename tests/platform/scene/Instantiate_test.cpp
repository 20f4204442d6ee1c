/*
 * Copies objects with Engine::Instantiate and checks what the copy shares with its original and
 * what it owns. Recorder components carry plain fields, a list, references and an event, and write
 * their callbacks to a journal shared by all tests. References within the copied tree must lead to
 * the copy's own parts, while those leading out keep their target. The last part swaps an object's
 * transform for a derived kind and checks that the links around it and later copies follow.
 */
#include <gtest/gtest.h>

#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"
#include "support/TestTypes.h"

using platform::GameObject;
using platform::Ref;
using platform::Vec3;
using testing_support::Recorder;

namespace {

class InstantiateTest : public testing_support::SceneTest {
 protected:
  InstantiateTest() { Recorder::Journal().clear(); }
};

TEST_F(InstantiateTest, CopiesTreeFieldsAndRepointsInnerReferences) {
  GameObject* outside = engine().CreateGameObject("Outside");
  GameObject* root = engine().CreateGameObject("Root");
  root->tag = "Item";
  root->layer = 4;
  root->transform()->SetLocalPosition(Vec3(1, 2, 3));
  GameObject* child = engine().CreateGameObject("Child", root->transform());
  auto* rootRec = root->AddComponent<Recorder>();
  auto* childRec = child->AddComponent<Recorder>();
  rootRec->number = 5;
  rootRec->list = {4, 5, 6};
  // The three references cover each direction: down to a child, out of the tree and up to the
  // root. Only the outward one may still name the same object after the copy.
  rootRec->peer = Ref<Recorder>(childRec);    // inside the tree
  rootRec->other = Ref<GameObject>(outside);  // outside the tree
  childRec->other = Ref<GameObject>(root);
  rootRec->onPing.AddListener([] {});  // code listeners are not copied

  GameObject* copy = engine().Instantiate(root);
  ASSERT_NE(copy, root);
  EXPECT_EQ(copy->name, "Root");
  EXPECT_EQ(copy->tag, "Item");
  EXPECT_EQ(copy->layer, 4);
  EXPECT_EQ(copy->transform()->localPosition(), Vec3(1, 2, 3));
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
  auto* copyRec = copy->GetComponent<Recorder>();
  auto* copyChildRec = copiedChild->GetComponent<Recorder>();
  EXPECT_EQ(copyRec->number, 5);
  EXPECT_EQ(copyRec->list, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(copyRec->peer.Get(), copyChildRec);
  EXPECT_EQ(copyRec->other.Get(), outside);
  EXPECT_EQ(copyChildRec->other.Get(), copy);
  EXPECT_EQ(copyRec->onPing.ListenerCount(), 0u);
  // The copy wakes after its fields are in place.
  EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "r:Awake"), 4);
}

TEST_F(InstantiateTest, UnderAParentKeepsLocalValues) {
  GameObject* parent = engine().CreateGameObject("Parent");
  parent->transform()->SetPosition(Vec3(10, 0, 0));
  GameObject* original = engine().CreateGameObject("Thing");
  original->transform()->SetLocalPosition(Vec3(1, 0, 0));
  GameObject* copy = engine().Instantiate(original, parent->transform());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  // Local x stays 1 under a parent at 10, which gives 11 in the world; keeping the world position
  // instead would give 1.
  EXPECT_NEAR(copy->transform()->position().x, 11.f, 1e-5f);
}

TEST_F(InstantiateTest, TemplateCopiesAreIndependent) {
  GameObject* proto = platform::Resources::LoadTemplate("Templates/Crate");
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->isTemplate());
  // Templates never run callbacks.
  EXPECT_TRUE(Recorder::Journal().empty());
  GameObject* a = engine().Instantiate(proto);
  GameObject* b = engine().Instantiate(proto);
  // Changing one copy must leave both the other copy and the template at 3, the number they were
  // loaded with.
  a->GetComponent<Recorder>()->number = 100;
  EXPECT_EQ(b->GetComponent<Recorder>()->number, 3);
  EXPECT_EQ(proto->GetComponent<Recorder>()->number, 3);
  EXPECT_EQ(a->GetComponent<Recorder>()->peer.Get(),
            a->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
  // Taken while a is alive; once the destroy has been carried out the Ref tests false, whereas the
  // raw pointer a must no longer be used.
  Ref<GameObject> ra(a);
  engine().Destroy(a);
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_NE(b->GetComponent<Recorder>(), nullptr);
  // A second load returns the same template object, so callers share it and should change copies,
  // not the template.
  EXPECT_EQ(platform::Resources::LoadTemplate("Templates/Crate"), proto);
}

TEST_F(InstantiateTest, RefToDestroyedComponentReadsAbsentInCopiesToo) {
  GameObject* target = engine().CreateGameObject("Target");
  auto* targetRec = target->AddComponent<Recorder>();
  GameObject* holder = engine().CreateGameObject("Holder");
  auto* holderRec = holder->AddComponent<Recorder>();
  holderRec->peer = Ref<Recorder>(targetRec);
  // Copied while the target still lives, so both holders refer to the same recorder outside the
  // tree, and both must read absent once it is gone.
  GameObject* copy = engine().Instantiate(holder);
  // Destroys the component alone; the object stays and can still be asked for it.
  engine().Destroy(targetRec);
  Frames(1);
  EXPECT_FALSE(holderRec->peer);
  EXPECT_FALSE(copy->GetComponent<Recorder>()->peer);
  EXPECT_EQ(target->GetComponent<Recorder>(), nullptr);
}

}  // namespace

namespace {

// A transform of another kind, as UI rectangles are.
class WideTransform : public platform::Transform {
  PT_REFLECT(tests, WideTransform)

 public:
  float width = 1.f;
  void Fields(platform::FieldVisitor& v) override {
    // The base goes first so that the inherited transform fields are visited as well as width.
    Transform::Fields(v);
    v.Field("width", width);
  }
};

class TransformKindTest : public testing_support::SceneTest {
 protected:
  // Registers the type before any test body creates or copies one.
  TransformKindTest() { testing_support::RegisterTestType<WideTransform>(); }
};

TEST_F(TransformKindTest, AddingATransformKindReplacesTheTransformAndCopiesKeepIt) {
  GameObject* parent = engine().CreateGameObject("Panel");
  GameObject* child = engine().CreateGameObject("Child", parent->transform());
  GameObject* grandchild = engine().CreateGameObject("Label", child->transform());
  child->transform()->SetLocalPosition(Vec3(1, 2, 3));
  // Ownership passes to the object, and the new transform takes the place of the old one instead
  // of joining it, hence one component in all. Position, parent, place among the parent's children
  // and the grandchild's parent link all carry over. Pointers to the former transform must not be
  // kept across this call; the checks below ask the objects again.
  auto* wide = static_cast<WideTransform*>(child->AddComponent(std::make_unique<WideTransform>()));
  wide->width = 5.f;
  EXPECT_EQ(child->transform(), wide);
  EXPECT_EQ(child->components().size(), 1u);
  EXPECT_EQ(wide->localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(wide->parent(), parent->transform());
  EXPECT_EQ(parent->transform()->GetChild(0), wide);
  EXPECT_EQ(grandchild->transform()->parent(), wide);

  GameObject* copy = engine().Instantiate(parent);
  // The cast gives null if the copy fell back to a plain Transform, and the assertion then ends
  // the test before width is read.
  auto* copiedWide = dynamic_cast<WideTransform*>(copy->transform()->GetChild(0));
  ASSERT_NE(copiedWide, nullptr);
  EXPECT_FLOAT_EQ(copiedWide->width, 5.f);
  EXPECT_EQ(copiedWide->childCount(), 1);
}

}  // namespace

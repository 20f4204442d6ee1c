/*
 * Takes copies of templates from the engine's pool, alters them, destroys them, and checks whether
 * they return to the pool or are destroyed for real. Templates are built by functions and fetched
 * by name, and the template pointer is the key for the counts of free copies and of all copies.
 * Copies are given back through the engine's ordinary destroy calls, not through the pool; after a
 * deferred Destroy the tests run a frame before they count. The recorders' shared static journal
 * shows which callbacks a copy received.
 */
#include "platform/scene/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using platform::GameObject;
using platform::ObjectPool;
using platform::Ref;
using platform::Vec3;
using testing_support::Recorder;

namespace {

// A template of a root and one child, each with a recorder; the root's points at the child's.
void BuildPair(GameObject& root) {
  // These values are checked again on a reused copy, which must get them back after play has
  // changed the tag.
  root.tag = "Item";
  root.layer = 3;
  auto* own = root.AddComponent<Recorder>();
  own->label = "root";
  own->number = 5;
  // The builder is a plain function that receives only the root, so it reaches the engine through
  // Current().
  GameObject* part = platform::Engine::Current().CreateGameObject("Part", root.transform());
  part->transform()->SetLocalPosition(Vec3(0, 1, 0));
  auto* partRecorder = part->AddComponent<Recorder>();
  partRecorder->label = "part";
  // A reference inside the tree. In a copy it has to lead to that copy's own part, not to the
  // template's.
  own->peer = Ref<Recorder>(partRecorder);
}

// A ball that falls under gravity.
void BuildBall(GameObject& root) {
  root.AddComponent<platform::Rigidbody>();
  root.AddComponent<platform::SphereCollider>()->radius = 0.5f;
}

class ObjectPoolTest : public testing_support::SceneTest {
 protected:
  ObjectPoolTest() { Recorder::Journal().clear(); }
  ObjectPool& pool() { return ObjectPool::Of(engine()); }
  // Tests call this repeatedly and rely on getting the same template each time, since the pool's
  // counts are looked up by that pointer.
  const GameObject* Pair() { return pool().CodeTemplate("Pair", &BuildPair); }
  // Compares whole entries, so "root:Start" has to match exactly. The cast gives an int that
  // compares with plain literals.
  static int Count(const std::string& entry) {
    const auto& j = Recorder::Journal();
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
  }
};

TEST_F(ObjectPoolTest, ADestroyedCopyComesBackAsAFreshCopyOfItsTemplate) {
  GameObject* first = pool().Take(Pair(), Vec3(1, 0, 0), platform::QuatIdentity);
  Frames(1);
  ASSERT_EQ(Count("root:Start"), 1);
  // Play changes what it can: names, tags, active flags, transforms, fields.
  auto* recorder = first->GetComponent<Recorder>();
  // `part` and `recorder` are used again after the second Take. That works because the pool keeps
  // the objects themselves, so the addresses stay valid while the copy is unused.
  GameObject* part = first->transform()->GetChild(0)->gameObject();
  first->name = "Renamed";
  first->tag = "Untagged";
  recorder->number = 99;
  recorder->list = {1, 2, 3};
  part->SetActive(false);
  part->transform()->SetLocalPosition(Vec3(7, 7, 7));
  const Ref<GameObject> oldRoot(first);
  const Ref<Recorder> oldRecorder(recorder);
  // Reuse keeps the address but must change the id, or an id remembered from the first life would
  // match the second.
  const int oldId = first->GetInstanceID();

  engine().Destroy(first);
  Frames(1);
  EXPECT_FALSE(oldRoot) << "handles to a copy back in the pool read as absent";
  EXPECT_FALSE(oldRecorder);
  EXPECT_EQ(Count("root:OnDestroy"), 1);
  EXPECT_EQ(Count("part:OnDisable"), 1) << "switched off in play, once";
  EXPECT_EQ(Count("part:OnDestroy"), 1);
  EXPECT_EQ(pool().FreeCount(Pair()), 1);
  EXPECT_TRUE(engine().FindObjectsOfType<Recorder>(true).empty()) << "kept copies are in no scene";

  Recorder::Journal().clear();
  GameObject* again = pool().Take(Pair(), Vec3(2, 0, 0), platform::QuatIdentity);
  // Asserted, not just expected: the checks below read through `part` and `recorder`, which
  // describe `again` only if it is the same object.
  ASSERT_EQ(again, first) << "the kept copy is reused";
  EXPECT_EQ(pool().FreeCount(Pair()), 0);
  EXPECT_NE(again->GetInstanceID(), oldId);
  EXPECT_EQ(again->name, "Pair");
  EXPECT_EQ(again->tag, "Item");
  EXPECT_EQ(again->layer, 3);
  EXPECT_EQ(again->transform()->position(), Vec3(2, 0, 0));
  EXPECT_TRUE(part->activeSelf());
  EXPECT_EQ(part->transform()->localPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(recorder->number, 5);
  EXPECT_TRUE(recorder->list.empty());
  EXPECT_EQ(recorder->peer.Get(), part->GetComponent<Recorder>()) << "inner references point into the copy";
  EXPECT_EQ(engine().FindObjectsOfType<Recorder>().size(), 2u);
  Frames(1);
  // The journal was cleared before the second Take, so a count of 1 means that the reused copy
  // went through its whole start-up again, once.
  for (const char* label : {"root", "part"})
    for (const char* callback : {"Awake", "OnEnable", "Start"})
      EXPECT_EQ(Count(std::string(label) + ":" + callback), 1) << label << " " << callback;
}

TEST_F(ObjectPoolTest, ACopyWhoseTreeChangedIsDestroyedForReal) {
  // The changes are lambdas without captures, stored as function pointers; that is why they fetch
  // the engine through Current().
  struct Case {
    const char* name;
    void (*change)(GameObject& copy);
  };
  const Case cases[] = {
      {"a child added", [](GameObject& c) { platform::Engine::Current().CreateGameObject("Extra", c.transform()); }},
      {"a component added", [](GameObject& c) { c.AddComponent<platform::BoxCollider>(); }},
      {"a child taken away", [](GameObject& c) { c.transform()->GetChild(0)->SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder::Journal().clear();
    GameObject* copy = pool().Take(Pair());
    Frames(1);
    // Each change alters the set of objects or components in the copy, not just their values. In
    // the last case Part moves to the scene root and lives on there, so only the root's OnDestroy
    // is counted below.
    c.change(*copy);
    engine().Destroy(copy);
    Frames(1);
    EXPECT_EQ(pool().FreeCount(Pair()), 0);
    EXPECT_EQ(Count("root:OnDestroy"), 1);
  }
}

TEST_F(ObjectPoolTest, PrewarmedCopiesWakeOnlyWhenTakenAndTakeTheTemplateAsItIsThen) {
  pool().Prewarm(Pair(), 3);
  EXPECT_EQ(pool().FreeCount(Pair()), 3);
  Frames(1);
  EXPECT_TRUE(Recorder::Journal().empty());
  EXPECT_TRUE(engine().FindObjectsOfType<Recorder>(true).empty());

  // Game code may change a template between copies (a sale point sets its coins' value).
  Pair()->GetComponent<Recorder>()->number = 11;
  // The three copies were made while the template's number was still 5. Reading 11 shows that Take
  // brings a kept copy up to the template's present values.
  GameObject* copy = pool().Take(Pair());
  EXPECT_EQ(pool().FreeCount(Pair()), 2);
  EXPECT_EQ(copy->GetComponent<Recorder>()->number, 11);
  Frames(1);
  EXPECT_EQ(Count("root:Awake"), 1);
  EXPECT_EQ(Count("root:Start"), 1);
}

TEST_F(ObjectPoolTest, CopiesOfLiveObjectsAreNotKept) {
  GameObject* live = engine().CreateGameObject("Live");
  // Take accepts an ordinary scene object as its source too, but a copy of one is not kept once it
  // is destroyed.
  GameObject* copy = pool().Take(live);
  engine().Destroy(copy);
  Frames(1);
  EXPECT_EQ(pool().FreeCount(live), 0);
}

TEST_F(ObjectPoolTest, AReusedBodyFallsFromRestLikeAFreshOne) {
  GameObject* floor = engine().CreateGameObject("Floor");
  auto* box = floor->AddComponent<platform::BoxCollider>();
  box->size = Vec3(100, 1, 100);
  // The box is 1 high and centred at -0.5, which puts the floor's top at y = 0.
  box->center = Vec3(0, -0.5f, 0);
  const GameObject* ball = pool().CodeTemplate("Ball", &BuildBall);

  GameObject* used = pool().Take(ball, Vec3(0, 5, 0), platform::QuatIdentity);
  // 0.8 s of falling. Under a gravity of 9.81 that gives a speed of about 7.8 after a drop of
  // about 3.1, so a ball starting at 5 has not reached the floor when its velocity is read.
  Frames(40, 0.02f);
  ASSERT_LT(used->GetComponent<platform::Rigidbody>()->velocity().y, -3.f) << "falling fast";
  engine().Destroy(used);
  Frames(1, 0.02f);

  GameObject* reused = pool().Take(ball, Vec3(0, 5, 0), platform::QuatIdentity);
  ASSERT_EQ(reused, used);
  // Instantiate bypasses the pool and gives a ball with no past to compare with. It stands 10
  // units aside, so the two balls of radius 0.5 cannot touch.
  GameObject* fresh = engine().Instantiate(ball, Vec3(10, 5, 0), platform::QuatIdentity);
  EXPECT_EQ(reused->GetComponent<platform::Rigidbody>()->velocity(), Vec3(0.f));
  for (int i = 0; i < 20; ++i) {
    Frames(1, 0.02f);
    // Velocity left from the first fall would show at once: 3 units per second over one 0.02 s
    // frame is 0.06, far above the tolerance.
    ASSERT_NEAR(reused->transform()->position().y, fresh->transform()->position().y, 1e-5f) << "frame " << i;
  }
  // Without this the comparison would also pass if both balls hung still.
  EXPECT_LT(reused->transform()->position().y, 5.f);
}

// Copies taken from the pool and placed under another object (items on a pallet, in the hands) go
// back to the pool with it, whether that object is plain or a pooled copy itself, and however it
// goes.
TEST_F(ObjectPoolTest, CopiesUnderADestroyedObjectGoBackToThePoolWithIt) {
  struct Case {
    const char* name;
    bool holderPooled;
    bool immediate;
  };
  // The order matters: copies stay counted from one case to the next. The pooled holder needs a
  // second Pair copy, so it comes last; earlier it would raise the count that the plain cases
  // expect to be 1.
  const Case cases[] = {
      {"under a plain object", false, false},
      {"under a plain object destroyed at once", false, true},
      {"under a pooled copy", true, false},
  };
  const GameObject* ball = pool().CodeTemplate("Ball", &BuildBall);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder::Journal().clear();
    GameObject* holder = c.holderPooled ? pool().Take(Pair()) : engine().CreateGameObject("Holder");
    // Under a pooled holder the held copy hangs on the Part child, not on the root, so it has to
    // be found deeper in the tree.
    platform::Transform* place = c.holderPooled ? holder->transform()->GetChild(0) : holder->transform();
    GameObject* held = pool().Take(Pair(), place);
    pool().Take(ball, held->transform());  // a copy under a copy under the holder
    Frames(1);
    if (c.immediate)
      engine().DestroyImmediate(holder);
    else
      engine().Destroy(holder);
    Frames(1);
    // Every copy made is free again: none was destroyed for real.
    EXPECT_EQ(pool().FreeCount(Pair()), pool().CopyCount(Pair()));
    // A pooled holder is itself a copy of Pair, so holder and held make two.
    EXPECT_EQ(pool().CopyCount(Pair()), c.holderPooled ? 2 : 1);
    EXPECT_EQ(pool().FreeCount(ball), pool().CopyCount(ball));
    EXPECT_EQ(pool().CopyCount(ball), 1);
    EXPECT_EQ(Count("root:OnDestroy"), c.holderPooled ? 2 : 1);
    EXPECT_TRUE(engine().FindObjectsOfType<Recorder>(true).empty());
    GameObject* again = pool().Take(Pair());
    // The ball hung on this tree when it was destroyed. One child means that only Part is left and
    // the ball was detached.
    EXPECT_EQ(again->transform()->childCount(), 1) << "taken again with its own tree only";
    // Gives the copy back, so the next case starts with no copy in use.
    engine().DestroyImmediate(again);
  }
}

// Users of one template reserve copies that add up; they are made at the end of the frame and count
// the copies in use, so a town built anew (its pallets released and reserved again in one frame)
// makes none, and a reservation given back keeps the copies.
TEST_F(ObjectPoolTest, ReservationsAddUpAndCountTheCopiesInUse) {
  // 2 + 3 = 5 reserved, from two separate calls as if by two users.
  pool().Reserve(Pair(), 2);
  pool().Reserve(Pair(), 3);
  EXPECT_EQ(pool().FreeCount(Pair()), 0) << "made at the end of the frame";
  Frames(1);
  EXPECT_EQ(pool().FreeCount(Pair()), 5);
  EXPECT_EQ(pool().CopyCount(Pair()), 5);
  EXPECT_TRUE(Recorder::Journal().empty()) << "made dormant";

  std::vector<GameObject*> taken;
  for (int i = 0; i < 5; ++i) taken.push_back(pool().Take(Pair()));
  Frames(1);
  EXPECT_EQ(pool().CopyCount(Pair()), 5) << "copies in use count towards the reservations";

  pool().Release(Pair(), 3);
  for (GameObject* copy : taken) engine().Destroy(copy);
  // Release and Reserve cancel out before the frame ends: 5 - 3 + 3 = 5. The five copies come back
  // in that same frame, so there is nothing to make.
  pool().Reserve(Pair(), 3);
  Frames(1);
  EXPECT_EQ(pool().CopyCount(Pair()), 5);
  EXPECT_EQ(pool().FreeCount(Pair()), 5);

  pool().Release(Pair(), 5);
  Frames(1);
  EXPECT_EQ(pool().FreeCount(Pair()), 5) << "released copies stay";
  // Five copies exist and six are reserved, so one is added.
  pool().Reserve(Pair(), 6);
  Frames(1);
  EXPECT_EQ(pool().CopyCount(Pair()), 6);
  GameObject* changed = pool().Take(Pair());
  // The extra child makes the copy unfit for the pool. One frame both destroys it (6 to 5) and
  // makes its replacement (5 to 6), so the shortage is worked out after the destroys.
  engine().CreateGameObject("Extra", changed->transform());
  engine().Destroy(changed);
  Frames(1);
  EXPECT_EQ(pool().CopyCount(Pair()), 6) << "a copy destroyed for real is made again";
  EXPECT_EQ(pool().FreeCount(Pair()), 6);
}

}  // namespace

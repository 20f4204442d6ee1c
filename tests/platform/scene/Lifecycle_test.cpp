/*
 * Runs an engine frame by frame and checks which callbacks its behaviours receive, in what order,
 * and what becomes of objects that are created, switched off or destroyed on the way. Recorder
 * components write "label:Callback" strings to one static journal, and the tests compare it with
 * an expected list. Since the journal is shared, a test that cares only about later frames clears
 * it after its set-up. The second fixture, at the end, covers an engine service: one instance per
 * engine, torn down after the objects.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using platform::GameObject;
using platform::Ref;
using testing_support::Recorder;

namespace {

class LifecycleTest : public testing_support::SceneTest {
 protected:
  // The journal is static and outlives a fixture, so entries of an earlier test would still be in
  // it without this.
  LifecycleTest() { Journal().clear(); }
  static std::vector<std::string>& Journal() { return Recorder::Journal(); }
  // Object and recorder get the same name, so Find("b") and a journal search for "b:" refer to the
  // same thing. The raw pointers hold only until the object is destroyed; tests that look further
  // keep a Ref.
  Recorder* Make(const std::string& label, GameObject** out = nullptr) {
    GameObject* go = engine().CreateGameObject(label);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    if (out) *out = go;
    return r;
  }
  // The journal entries that contain `fragment`, leaving out the fixed steps (their number per
  // frame depends on the time carried over between frames).
  std::vector<std::string> Only(const std::string& fragment) const {
    std::vector<std::string> out;
    // A substring match: "Update" also picks up "a:LateUpdate". To get Update alone, pass the
    // label too, as in "late:Update".
    for (auto& e : Recorder::Journal())
      if (e.find(fragment) != std::string::npos && e.find("FixedUpdate") == std::string::npos) out.push_back(e);
    return out;
  }
};

TEST_F(LifecycleTest, FrameOrderOfOneBehaviour) {
  Make("a");
  // The label is set after AddComponent, so Awake/OnEnable were journalled under the default label.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Journal().clear();
  Frames(1, 0.05f);  // 0.05 s = two fixed steps of 0.02 (0.01 carried over)
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  Journal().clear();
  Frames(1, 0.01f);  // the carried 0.01 makes one more step
  // Start is absent because it runs once, before the first fixed step of the behaviour's first
  // frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, BehavioursRunInCreationOrder) {
  Make("a");
  Make("b");
  Make("c");
  Journal().clear();
  Frames(1, 0.01f);
  // The frame goes phase by phase, not object by object: the last Update comes before the first
  // LateUpdate.
  EXPECT_EQ(Only("Update"), (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:LateUpdate",
                                                      "b:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsNextFrame) {
  Recorder* a = Make("a");
  Frames(1);
  a->onCallback = [this](const std::string& cb) {
    // The Find check keeps this to a single "late" object; the callback fires again in the next
    // frame and would make another.
    if (cb == "Update" && !engine().Find("late")) Make("late");
  };
  Journal().clear();
  Frames(1);
  EXPECT_TRUE(Only("late:Start").empty());
  EXPECT_TRUE(Only("late:Update").empty());
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Only("late:"), (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledMidFrameSkipsItsRemainingCallbacks) {
  Recorder* a = Make("a");
  GameObject* bObject = nullptr;
  Recorder* b = Make("b", &bObject);
  Frames(1);
  a->onCallback = [bObject](const std::string& cb) {
    // "a" was created first, so its Update runs while b's Update of the same frame is still to
    // come.
    if (cb == "Update") bObject->SetActive(false);
  };
  Journal().clear();
  Frames(1, 0.01f);
  // A fixed step that b had before a's Update does not count here, since Only leaves those entries
  // out.
  EXPECT_EQ(Only("b:"), (std::vector<std::string>{"b:OnDisable"}));
  // Reactivating sends OnEnable inside the call; no frame has to run first.
  b->gameObject()->SetActive(true);
  EXPECT_EQ(Only("b:").back(), "b:OnEnable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  GameObject* go = nullptr;
  Recorder* a = Make("a", &go);
  Ref<GameObject> ref(go);
  Ref<Recorder> component(a);
  Frames(1);
  a->onCallback = [this, go](const std::string& cb) {
    if (cb == "Update") engine().Destroy(go);
  };
  Journal().clear();
  Frames(1, 0.01f);
  // Destroyed during Update: no LateUpdate, then OnDisable and OnDestroy at the end of the frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, RefIsPresentUntilTheDestroyHappens) {
  GameObject* go = engine().CreateGameObject("x");
  Ref<GameObject> ref(go);
  engine().Destroy(go);
  // Outside a frame Destroy only queues the object, so the handle stays valid until the next frame
  // ends.
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
  GameObject* go = engine().CreateGameObject("x");
  Ref<GameObject> ref(go);
  engine().Destroy(go, 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; two more make about 0.517 s.
  // Frame 30 lands on the limit itself, where rounding would decide, so nothing is checked there.
  Frames(29, 1.f / 60.f);
  EXPECT_TRUE(ref);
  Frames(2, 1.f / 60.f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenWithCallbacks) {
  GameObject* parent = nullptr;
  Make("p", &parent);
  GameObject* child = nullptr;
  Make("c", &child);
  child->transform()->SetParent(parent->transform());
  Ref<GameObject> childRef(child);
  Frames(1);
  Journal().clear();
  engine().Destroy(parent);
  Frames(1, 0.01f);
  // Only the parent was passed to Destroy, so the second entry is the child's. Sizes are compared,
  // which leaves the order of parent and child open.
  EXPECT_EQ(Only("Destroy").size(), 2u);
  EXPECT_EQ(Only("Disable").size(), 2u);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(engine().activeScene()->roots().empty());
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
  GameObject* parent = engine().CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = engine().CreateGameObject("child", parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Journal().empty());
  Frames(2);
  EXPECT_TRUE(Journal().empty());
  parent->SetActive(true);
  // Activating the parent wakes the child's recorder within the call, although it was added three
  // frames' worth of steps earlier and had been silent until now.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Frames(1, 0.01f);
  // Entries 0 and 1 are the Awake and OnEnable from above, so index 2 is the first callback of the
  // new frame.
  EXPECT_EQ(Journal()[2], "r:Start");
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButWaitsToStart) {
  GameObject* go = engine().CreateGameObject("x");
  // The object is inactive while the recorder is added, so that it can be disabled before it
  // wakes. On an active object AddComponent would already have sent OnEnable.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake"}));
  Frames(2);
  EXPECT_EQ(Journal().size(), 1u);
  // OnEnable comes at once, Start only with the next frame.
  r->SetEnabled(true);
  Frames(1, 0.01f);
  EXPECT_EQ(Only("r:"), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateIsSafe) {
  Recorder* a = Make("a");
  GameObject* bObject = nullptr;
  Make("b", &bObject);
  Make("c");
  Frames(1);
  a->onCallback = [this, bObject](const std::string& cb) {
    // Removes b while the engine is going through the behaviours: b must not be called any more
    // and c must not be skipped. After this bObject dangles, so the Find check prevents a second
    // call with it.
    if (cb == "Update" && engine().Find("b")) engine().DestroyImmediate(bObject);
  };
  Journal().clear();
  Frames(1, 0.01f);
  EXPECT_EQ(Only("Update"), (std::vector<std::string>{"a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  ExpectErrors();
  GameObject* go = engine().CreateGameObject("Broken");
  auto* thrower = go->AddComponent<testing_support::Thrower>();
  Make("after");
  Frames(2, 0.01f);
  // The throwing behaviour is not switched off by its exception: it is called again in the second
  // frame.
  EXPECT_EQ(thrower->updates, 2);
  EXPECT_EQ(Only("after:Update").size(), 2u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Thrower on Broken"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, ShutdownSendsDisableAndDestroy) {
  Make("a");
  Frames(1);
  Journal().clear();
  // No frame runs after this; the callbacks come from the shutdown itself. The static journal can
  // still be read afterwards.
  ShutDown();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, KeepAliveObjectSurvivesSceneActivation) {
  GameObject* kept = engine().CreateGameObject("kept");
  GameObject* dropped = engine().CreateGameObject("dropped");
  engine().DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept), droppedRef(dropped);
  // The engine takes ownership of the new scene and swaps it in within the call, so the handles
  // can be checked without running a frame.
  engine().ActivateScene(std::make_unique<platform::Scene>("Next"));
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(droppedRef);
  EXPECT_EQ(engine().Find("kept"), kept);
}

}  // namespace

namespace {

// Records its own lifetime in static fields, because the instance is gone by the time the test
// looks.
struct CountingService : platform::EngineService {
  explicit CountingService(platform::Engine&) { ++alive; }
  ~CountingService() override {
    --alive;
    // The test's recorder keeps the default label "r". If the service went first, the last entry
    // would still be "r:OnEnable". The size check comes first because back() on an empty vector is
    // undefined.
    destroyedAfterObjects =
        testing_support::Recorder::Journal().size() > 0 && testing_support::Recorder::Journal().back() == "r:OnDestroy";
  }
  static inline int alive = 0;
  static inline bool destroyedAfterObjects = false;
};

class ServiceTest : public testing_support::SceneTest {};

TEST_F(ServiceTest, OnePerEngineAndDestroyedAfterEveryObject) {
  testing_support::Recorder::Journal().clear();
  // The object exists before the service does, so a teardown in plain reverse order of creation
  // would fail this test.
  engine().CreateGameObject("x")->AddComponent<testing_support::Recorder>();
  CountingService& a = engine().Service<CountingService>();
  EXPECT_EQ(&a, &engine().Service<CountingService>());
  EXPECT_EQ(CountingService::alive, 1);
  ShutDown();
  EXPECT_EQ(CountingService::alive, 0);
  EXPECT_TRUE(CountingService::destroyedAfterObjects);
}

}  // namespace

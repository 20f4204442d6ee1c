/*
 * Checks which behaviours the frame loop calls and in what order, then checks the engine's typed
 * queries against a plain walk of the hierarchy. The small behaviour types append "name:Callback"
 * to one shared list, which the tests clear, step past with Frames and compare as a whole, so an
 * extra, missing or misplaced call fails. Creation order rules the callbacks, whatever the order
 * of enabling, while position in the hierarchy rules the queries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"

using platform::Behaviour;
using platform::GameObject;

namespace {

// The log shared by all behaviours here. It outlives each test, so the fixture's constructor
// empties it, and tests clear it again before the frames they want to look at alone.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Behaviours that override a few of the frame callbacks, in the ways game types do.
class OnlyUpdate : public Behaviour {
  PT_REFLECT(tests, OnlyUpdate)

 public:
  void Update() override { Calls().push_back(name + ":Update"); }
};

class OnlyLate : public Behaviour {
  PT_REFLECT(tests, OnlyLate)

 public:
  void LateUpdate() override { Calls().push_back(name + ":LateUpdate"); }
};

class PrivateFixed : public Behaviour {
  PT_REFLECT(tests, PrivateFixed)

 private:
  void FixedUpdate() override { Calls().push_back(name + ":FixedUpdate"); }
};

// Inherits Update from its reflected base and adds LateUpdate.
class InheritsUpdate : public OnlyUpdate {
  PT_REFLECT(tests, InheritsUpdate)

 protected:
  void LateUpdate() override { Calls().push_back(name + ":LateUpdate"); }
};

class Starter : public Behaviour {
  PT_REFLECT(tests, Starter)

 public:
  // Runs inside Start, after the call is logged, so a test can change other behaviours while the
  // start pass is under way.
  std::function<void()> onStart;
  void Start() override {
    Calls().push_back(name + ":Start");
    if (onStart) onStart();
  }
};

class Idle : public Behaviour {
  PT_REFLECT(tests, Idle)
};

// No PT_REFLECT of its own: what it overrides comes from AddComponent<Unreflected>.
class Unreflected : public Idle {
 public:
  void FixedUpdate() override { Calls().push_back(name + ":FixedUpdate"); }
  void LateUpdate() override { Calls().push_back(name + ":LateUpdate"); }
};

class FrameCallbacksTest : public testing_support::SceneTest {
 protected:
  FrameCallbacksTest() { Calls().clear(); }

  // Puts one T on a new object of its own. The behaviour's name, which prefixes its log entries,
  // is set only after AddComponent returns, so callbacks that log it must come later than that, as
  // the frame callbacks do.
  template <class T>
  T* Make(const std::string& label, GameObject* parent = nullptr) {
    GameObject* go = engine().CreateGameObject(label, parent ? parent->transform() : nullptr);
    T* b = go->AddComponent<T>();
    b->name = label;
    return b;
  }
};

TEST_F(FrameCallbacksTest, EachBehaviourGetsTheCallbacksItsTypeOverridesInCreationOrder) {
  Make<PrivateFixed>("fixed");
  Make<InheritsUpdate>("both");
  Make<Idle>("idle");
  Make<OnlyLate>("late");
  Make<Unreflected>("plain");
  Make<OnlyUpdate>("update");
  Frames(1, 0.03f);  // one fixed step
  // The order is by phase first (fixed, update, late) and by creation within each phase. "both"
  // gets Update through its base and LateUpdate of its own, the private FixedUpdate is still
  // called, and "idle", which overrides nothing, does not appear.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"fixed:FixedUpdate", "plain:FixedUpdate", "both:Update", "update:Update",
                                               "both:LateUpdate", "late:LateUpdate", "plain:LateUpdate"}));
}

TEST_F(FrameCallbacksTest, DisabledDestroyedAndReEnabledBehavioursKeepTheirPlaceInTheLoop) {
  OnlyUpdate* a = Make<OnlyUpdate>("a");
  OnlyUpdate* b = Make<OnlyUpdate>("b");
  Make<OnlyUpdate>("c");
  Frames(1);
  a->SetEnabled(false);
  engine().Destroy(b->gameObject());
  Calls().clear();
  Frames(1);
  // b is missing already in the first frame after Destroy, and a is skipped while disabled. Later
  // a comes back ahead of c, so disabling did not cost it its place.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Update"}));
  a->SetEnabled(true);
  Make<OnlyUpdate>("d");
  Calls().clear();
  Frames(2);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"a:Update", "c:Update", "d:Update", "a:Update", "c:Update", "d:Update"}));
  EXPECT_EQ(engine().BehaviourCount(), 3u);
}

TEST_F(FrameCallbacksTest, EveryBehaviourStartsOnceInCreationOrderWhenItIsFirstEnabled) {
  struct Case {
    const char* what;
    // Entry i belongs to the behaviour named "s" plus i; the length of this list sets how many are
    // made.
    std::vector<bool> enabledAtFirst;
    std::vector<std::string> firstFrame, afterEnablingAll;
  };
  const Case cases[] = {
      {"waiting ones around a started one", {false, true, false}, {"s1:Start"}, {"s0:Start", "s2:Start"}},
      {"all waiting", {false, false, false}, {}, {"s0:Start", "s1:Start", "s2:Start"}},
      {"all enabled", {true, true, true}, {"s0:Start", "s1:Start", "s2:Start"}, {}},
      {"started ones around a waiting one", {true, false, true}, {"s0:Start", "s2:Start"}, {"s1:Start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Starter*> made;
    for (std::size_t i = 0; i < c.enabledAtFirst.size(); ++i) {
      made.push_back(Make<Starter>("s" + std::to_string(i)));
      // Switched off before any frame has run, so no Start has happened yet for the ones that are
      // to wait.
      made.back()->SetEnabled(c.enabledAtFirst[i]);
    }
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Calls(), c.firstFrame);
    // Enabling in reverse tells the two orders apart: in the first case s2 is enabled before s0,
    // yet s0 must start first. The three frames that follow would also show a second Start of one
    // already started.
    for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->SetEnabled(true);  // newest first
    Calls().clear();
    Frames(3);
    EXPECT_EQ(Calls(), c.afterEnablingAll);
    // Clears the world for the next case, whose behaviours reuse the same names.
    for (Starter* s : made) engine().Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(FrameCallbacksTest, ABehaviourEnabledByAStartStartsInTheSamePassOnlyWhenItIsNewer) {
  Starter* older = Make<Starter>("older");
  Starter* first = Make<Starter>("first");
  Starter* newer = Make<Starter>("newer");
  Starter* gone = Make<Starter>("gone");
  older->SetEnabled(false);
  newer->SetEnabled(false);
  // When this runs, the start pass has reached "first". "older" lies behind it and has to wait for
  // the next frame, "newer" lies ahead and starts in this one, and "gone" is removed before its
  // turn and never starts.
  first->onStart = [&] {
    older->SetEnabled(true);
    newer->SetEnabled(true);
    engine().DestroyImmediate(gone->gameObject());
  };
  Starter* dropped = Make<Starter>("dropped");
  dropped->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first:Start", "newer:Start"}));
  // Enabled, then destroyed before its first frame came.
  dropped->SetEnabled(true);
  engine().DestroyImmediate(dropped->gameObject());
  Calls().clear();
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"older:Start"}));
}

// The typed queries must return what a walk of every tree returns, in the same order.
template <class T>
std::vector<T*> Walk(platform::Engine& engine, bool includeInactive) {
  std::vector<T*> out;
  // Roots in order, then each root's whole tree, gives the reference order for the comparisons
  // below.
  for (GameObject* root : engine.Roots()) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

TEST_F(FrameCallbacksTest, TypedQueriesFollowTheHierarchyOrder) {
  struct Case {
    const char* what;
    int extraRoots;  // enough roots makes the query fall back to the walk
  };
  for (const Case& c : {Case{"a few finds, ordered", 0}, Case{"many finds, walked", 80}}) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.extraRoots; ++i) Make<OnlyUpdate>("many" + std::to_string(i));
    OnlyUpdate* late = Make<OnlyUpdate>("late");
    GameObject* town = engine().CreateGameObject("Town");
    OnlyUpdate* nested = Make<OnlyUpdate>("nested", Make<Idle>("middle", town)->gameObject());
    InheritsUpdate* derived = Make<InheritsUpdate>("derived", town);
    derived->gameObject()->AddComponent<OnlyUpdate>();  // two on one object, after the derived one
    OnlyUpdate* hidden = Make<OnlyUpdate>("hidden", Make<Idle>("off", town)->gameObject());
    // Turns off the parent object "off", not "hidden" itself, so the queries must notice
    // inactivity that comes from higher up.
    hidden->transform()->parent()->gameObject()->SetActive(false);
    OnlyUpdate* kept = Make<OnlyUpdate>("kept");
    engine().DontDestroyOnLoad(kept->gameObject());
    // Moved after creation: the hierarchy, not the creation order, decides.
    late->transform()->SetParent(town->transform(), false);
    nested->transform()->SetParent(town->transform(), false);
    Frames(1);
    for (bool inactive : {false, true}) {
      EXPECT_EQ(engine().FindObjectsOfType<OnlyUpdate>(inactive), Walk<OnlyUpdate>(engine(), inactive));
      // The single find has to agree with the first of the full list, not return just any match.
      EXPECT_EQ(engine().FindObjectOfType<OnlyUpdate>(inactive), Walk<OnlyUpdate>(engine(), inactive).front());
    }
    std::vector<InheritsUpdate*> buffer{derived, derived};  // cleared first
    engine().FindObjectsOfType(buffer);
    // The two stale entries must be gone, and the plain OnlyUpdate on the same object must not
    // count as an InheritsUpdate.
    EXPECT_EQ(buffer, (std::vector<InheritsUpdate*>{derived}));
    engine().Destroy(town);
    Frames(1);
    EXPECT_EQ(engine().FindObjectsOfType<OnlyUpdate>(true), Walk<OnlyUpdate>(engine(), true));
    EXPECT_EQ(engine().FindObjectOfType<InheritsUpdate>(), nullptr);
    engine().Destroy(kept->gameObject());
    for (GameObject* root : engine().Roots()) engine().Destroy(root);
    Frames(1);
  }
}

}  // namespace

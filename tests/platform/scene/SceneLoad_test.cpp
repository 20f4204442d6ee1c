/*
 * Loads scenes by name from JSON data and checks the resulting objects, fields, references and
 * callback bindings, then how loading fails and when it takes effect. The expected values mirror
 * the scene data, so the two must be changed together. Outside a frame LoadScene finishes within
 * the call and returns whether it worked; called from a callback it waits for the end of the
 * frame, and the async form spreads over several frames. As recorders share one static journal,
 * the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using platform::GameObject;
using platform::Ref;
using platform::SceneManager;
using testing_support::Recorder;

namespace {

class SceneLoadTest : public testing_support::SceneTest {
 protected:
  SceneLoadTest() { Recorder::Journal().clear(); }
  // Null when the path leads to no object or the object has no Recorder.
  Recorder* RecorderAt(const std::string& path) {
    GameObject* go = engine().Find(path);
    return go ? go->GetComponent<Recorder>() : nullptr;
  }
};

TEST_F(SceneLoadTest, LoadsObjectsFieldsAndReferences) {
  ASSERT_TRUE(SceneManager::LoadScene("Town"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Town");
  GameObject* player = engine().Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag, "Player");
  EXPECT_EQ(player->layer, 3);
  EXPECT_NEAR(player->transform()->position().x, 1.f, 1e-5f);
  EXPECT_NEAR(player->transform()->eulerAngles().y, 90.f, 1e-3f);
  EXPECT_NEAR(player->transform()->localScale().z, 2.f, 1e-6f);
  Recorder* r = player->GetComponent<Recorder>();
  EXPECT_FLOAT_EQ(r->speed, 4.5f);
  // The reference is given in the data by path and leads to an object in another branch of the
  // scene.
  EXPECT_EQ(r->other.Get(), engine().Find("Shop/Counter"));
  // Every object woke once the whole scene existed.
  EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "player:Awake"), 1);
}

TEST_F(SceneLoadTest, CallbackListsBoundInDataCallMethodsByName) {
  ASSERT_TRUE(SceneManager::LoadScene("Town"));
  Recorder* player = RecorderAt("Player");
  // Both recorders are looked up before the calls below switch Shop off, and the pointers stay
  // valid because deactivating does not destroy.
  Recorder* counter = RecorderAt("Shop/Counter");
  player->onValue.Invoke(42);  // passes the list's own argument
  EXPECT_EQ(counter->lastValue, 42);
  player->onPing.Invoke();  // constant argument 7, then Shop.SetActive(false)
  EXPECT_EQ(counter->lastValue, 7);
  // Find also reaches inactive objects; otherwise this would dereference null.
  EXPECT_FALSE(engine().Find("Shop")->activeSelf());
  int heard = 0;
  // A listener added in code joins the same list as those bound in the data.
  player->onPing.AddListener([&heard] { ++heard; });
  player->onPing.Invoke();
  EXPECT_EQ(heard, 1);
}

TEST_F(SceneLoadTest, TwoComponentsOfOneTypeStayTwoAndATemplatesComponentIsPatchedOnce) {
  ASSERT_TRUE(SceneManager::LoadScene("TwoOfAKind"));
  // Returns label and number of each Recorder in component order, so one comparison covers how
  // many there are, their order and their contents.
  auto recorders = [&](const std::string& path) {
    std::vector<Recorder*> all;
    engine().Find(path)->GetComponents(all);
    std::vector<std::pair<std::string, int>> found;
    for (Recorder* r : all) found.emplace_back(r->label, r->number);
    return found;
  };
  using Found = std::vector<std::pair<std::string, int>>;
  // The second entry must not be taken as a patch of the first just because the type is the same.
  EXPECT_EQ(recorders("Panel"), (Found{{"first", 1}, {"second", 2}}));
  // The first entry patches the template's recorder (its label kept); the second adds one.
  EXPECT_EQ(recorders("Crate"), (Found{{"crate", 30}, {"added", 4}}));
}

TEST_F(SceneLoadTest, TemplatesAreCopiedWithOverridesAndInnerReferences) {
  ASSERT_TRUE(SceneManager::LoadScene("Town"));
  GameObject* crate1 = engine().Find("Crate1");
  GameObject* crate2 = engine().Find("Crate2");
  ASSERT_NE(crate1, nullptr);
  ASSERT_NE(crate2, nullptr);
  EXPECT_EQ(crate1->tag, "Item");
  EXPECT_NEAR(crate1->transform()->position().x, 5.f, 1e-6f);
  Recorder* r1 = crate1->GetComponent<Recorder>();
  Recorder* r2 = crate2->GetComponent<Recorder>();
  EXPECT_EQ(r1->number, 3);
  EXPECT_EQ(r2->number, 9);
  EXPECT_EQ(r2->list, (std::vector<int>{1, 2}));
  // The template's references point into each copy, not into the template or the other copy.
  EXPECT_EQ(r1->peer.Get(), engine().Find("Crate1/Lid")->GetComponent<Recorder>());
  // Transform::Find takes a path relative to that transform, so the crate's own name is left out,
  // unlike in engine().Find.
  EXPECT_EQ(r2->peer.Get(), crate2->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
  // The opposite direction: the child's reference to its root must lead to the copied root.
  EXPECT_EQ(engine().Find("Crate1/Lid")->GetComponent<Recorder>()->other.Get(), crate1);
  EXPECT_NE(engine().Find("Crate2/Extra"), nullptr);
  EXPECT_FALSE(crate2->activeSelf());
  // The inactive copy has not woken.
  EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "crate:Awake"), 1);
}

// A scene that must fail to load, with the text fragments that its error message must contain.
struct BadScene {
  const char* scene;
  std::vector<std::string> mentions;
};

// Adds a test parameter to the scene fixture, so GetParam() yields one BadScene per run.
class BadSceneTest : public SceneLoadTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, FailsWithOneMessageNamingFileObjectAndField) {
  ExpectErrors();
  // A good scene goes first, so there is something that the failed load must leave alone.
  ASSERT_TRUE(SceneManager::LoadScene("Small"));
  EXPECT_FALSE(SceneManager::LoadScene(GetParam().scene));
  // The scene that was loaded stays, and nothing of the broken one is left behind.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Small");
  EXPECT_NE(engine().Find("A"), nullptr);
  // Small has one root. An object created from the broken scene before its error was found would
  // show up as a second.
  EXPECT_EQ(engine().activeScene()->roots().size(), 1u);
  auto errors = log.Messages(platform::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  // The newest error must hold all the fragments by itself; they may not be spread over several
  // messages.
  const std::string& message = errors.back();
  for (const std::string& m : GetParam().mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
}

// Fragments run from the file to the object's path to the field or cause. Objects are named by
// full path ("A/B" for a child), and list entries by index ("Recorder.onPing[0]"). A new kind of
// load error needs a broken scene and a row here.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(BadScene{"BadJson", {"BadJson.json", "malformed JSON"}},
                      BadScene{"BadType", {"BadType.json", "A", "unknown component type 'NoSuchThing'"}},
                      BadScene{"BadField", {"BadField.json", "A/B", "Recorder", "unknown field 'bogus'"}},
                      BadScene{"BadValue", {"BadValue.json", "A", "Recorder.speed", "expected a number"}},
                      BadScene{"BadRef", {"BadRef.json", "A", "Recorder.other", "Nowhere/Else", "resolves to nothing"}},
                      BadScene{"BadMethod", {"BadMethod.json", "Recorder.onPing[0]", "no bindable method 'Fly'"}},
                      BadScene{"BadTemplate", {"BadTemplate.json", "A", "Templates/Missing"}},
                      BadScene{"NoSuchScene", {"NoSuchScene.json", "does not exist"}}));

TEST_F(SceneLoadTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
  ASSERT_TRUE(SceneManager::LoadScene("Small"));
  Recorder* r = RecorderAt("A");
  r->onCallback = [](const std::string& cb) {
    // Swapping scenes at once would destroy the recorder whose callback is still running, which is
    // why the load has to wait.
    if (cb == "Update") SceneManager::LoadScene("Town");
  };
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Town");
  EXPECT_EQ(engine().Find("A"), nullptr);
  EXPECT_NE(std::find(Recorder::Journal().begin(), Recorder::Journal().end(), "small:OnDestroy"),
            Recorder::Journal().end());
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressOverFramesAndWaitsForActivation) {
  ASSERT_TRUE(SceneManager::LoadScene("Small"));
  auto op = SceneManager::LoadSceneAsync("Big");
  // Set before the first frame runs, so the load cannot activate before it is held.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 20 && progress.size() < 8; ++i) {
    Frames(1);
    progress.push_back(op->progress());
  }
  EXPECT_FALSE(op->isDone());
  // Progress stops at 0.9 while activation is held; 1 is reported only once the scene is active.
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // At least two samples lie strictly between 0 and 0.9, so the load really is spread over frames
  // and does not jump to its end.
  EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.f && p < 0.9f; }), 1);
  // Nothing of the new scene has woken while activation is held.
  EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "n0:Awake"), 0);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Small");
  op->allowSceneActivation = true;
  // One frame is enough once activation is allowed, since the loading itself was finished.
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Big");
  EXPECT_NE(engine().Find("N29"), nullptr);
  EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "n0:Awake"), 1);
}

TEST_F(SceneLoadTest, KeepAliveObjectsSurviveLoads) {
  ASSERT_TRUE(SceneManager::LoadScene("Small"));
  GameObject* kept = engine().CreateGameObject("Music");
  engine().DontDestroyOnLoad(kept);
  Ref<GameObject> ref(kept);
  ASSERT_TRUE(SceneManager::LoadScene("Town"));
  // Town replaces Small completely, yet the object made in code while Small was active keeps both
  // its handle and its address.
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine().Find("Music"), kept);
}

}  // namespace

/*
 * Checks the animator by stepping frames of a fixed length and comparing state names, clip times
 * and the pose of the animated object. States, transitions and curves are put together in code for
 * one fixture and loaded from JSON for the other. Parameters are set between frames and take
 * effect in the next one, whereas Play switches at once. The expected numbers follow from the
 * frame count, the clip length and the curve, so a change to any of these changes them.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include "platform/data/Json.h"
#include "platform/data/LoadError.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// In seconds. Ten frames make one loop of Idle and five one loop of Run.
constexpr float kFrame = 0.1f;

// The clip takes its name from s.name, because the parameter has already been moved from. A layer
// with no default named starts in the state added first.
AnimatorState& AddState(AnimatorLayer& layer, std::string name, float length, bool loop) {
  AnimatorState& s = layer.states.emplace_back();
  s.name = std::move(name);
  s.clip.name = s.name;
  s.clip.length = length;
  s.clip.loop = loop;
  return s;
}

// The reference points into the vector and may dangle once another transition is added to the same
// list, so finish with it first.
AnimatorTransition& AddTransition(std::vector<AnimatorTransition>& list, std::string to) {
  AnimatorTransition& t = list.emplace_back();
  t.to = std::move(to);
  return t;
}

// The threshold matters for comparisons such as Greater and Less; a trigger or bool tested with If
// can leave it at 0.
void AddCondition(AnimatorTransition& t, std::string parameter, AnimatorConditionMode mode, float threshold = 0.f) {
  AnimatorCondition& c = t.conditions.emplace_back();
  c.parameter = std::move(parameter);
  c.mode = mode;
  c.threshold = threshold;
}

// "Hero" with a child "Model" at (2, 0, 0). States: Idle (loop 1 s, Model rises 0 → 1),
// Run (loop 0.5 s, Model turns 0 → 90 about Y), Jump (once, 0.3 s, Model stretches to 2 in Y,
// back to Idle at its end). Speed > 0.1 runs, < 0.1 idles; the Jump trigger jumps from anywhere.
class AnimatorTest : public testing_support::SceneTest {
 protected:
  // The order in which states are added fixes their indexes: 0 Idle, 1 Run, 2 Jump. The
  // transitions here and several tests address them by these numbers.
  AnimatorTest() {
    hero = engine().CreateGameObject("Hero");
    model = engine().CreateGameObject("Model", hero->transform())->transform();
    model->SetLocalPosition(Vec3(2.f, 0.f, 0.f));
    animator = hero->AddComponent<Animator>();
    animator->AddParameter("Speed", AnimatorParameterType::Float);
    animator->AddParameter("Jump", AnimatorParameterType::Trigger);
    AnimatorLayer& base = animator->AddLayer();
    AddState(base, "Idle", 1.f, true)
        .clip.Curve("Model", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 1));
    AddState(base, "Run", 0.5f, true)
        .clip.Curve("Model", AnimatedProperty::RotationY, AnimationCurve::Linear(0, 0, 0.5f, 90));
    AnimatorState& jump = AddState(base, "Jump", 0.3f, false);
    jump.clip.Curve("Model", AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 1, 0.3f, 2));
    AnimatorTransition& back = AddTransition(jump.transitions, "Idle");
    // This transition has no condition; the exit time alone makes it wait for the clip instead of
    // leaving Jump at once.
    back.hasExitTime = true;
    AddCondition(AddTransition(base.states[0].transitions, "Run"), "Speed", AnimatorConditionMode::Greater, 0.1f);
    AddCondition(AddTransition(base.states[1].transitions, "Idle"), "Speed", AnimatorConditionMode::Less, 0.1f);
    AddCondition(AddTransition(base.anyStateTransitions, "Jump"), "Jump", AnimatorConditionMode::If);
    animator->clipEnded.AddListener([this](std::string state) { ended.push_back(std::move(state)); });
  }

  GameObject* hero = nullptr;
  Transform* model = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> ended;
};

TEST_F(AnimatorTest, DefaultStatePlaysAndOffsetsTheRestPose) {
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  // 5 × 0.1 s is half of the 1 s clip, so the curve from 0 to 1 stands at 0.5.
  Frames(5, kFrame);
  EXPECT_NEAR(model->localPosition().y, 0.5f, 1e-4f);
  EXPECT_EQ(model->localPosition().x, 2.f);  // offsets add to the rest pose
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-4f);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ParameterConditionsSwitchStates) {
  Frames(3, kFrame);
  animator->SetFloat("Speed", 1.f);
  Frames(1, kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  EXPECT_NEAR(model->localPosition().y, 0.f, 1e-5f);  // Run leaves position at rest
  // The frame that switched left Run at time 0, so these two frames bring it to 0.2 s: 0.2 / 0.5 ×
  // 90 = 36 degrees.
  Frames(2, kFrame);
  EXPECT_NEAR(model->localEulerAngles().y, 36.f, 1e-2f);
  animator->SetFloat("Speed", 0.f);
  Frames(1, kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_NEAR(model->localEulerAngles().y, 0.f, 1e-2f);
}

TEST_F(AnimatorTest, TriggerIsConsumedAndExitTimeReturns) {
  Frames(2, kFrame);
  animator->SetTrigger("Jump");
  EXPECT_TRUE(animator->GetBool("Jump"));
  Frames(1, kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
  EXPECT_FALSE(animator->GetBool("Jump"));  // consumed: no re-entry next frame
  // Jump was entered at time 0 in the frame before, so it now stands at 0.2 s of 0.3 s and the
  // scale is 1 + 2/3. The two frames after that carry it past its end and back to Idle.
  Frames(2, kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
  EXPECT_NEAR(model->localScale().y, 1.f + 2.f / 3.f, 1e-4f);
  Frames(2, kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_EQ(ended, std::vector<std::string>{"Jump"});
  EXPECT_NEAR(model->localScale().y, 1.f, 1e-5f);
}

// Both calls come before a frame runs, so no update ever sees the trigger set.
TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  Frames(2, kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopingClipEndsAndTimedEventsFireEveryLoop) {
  int halfway = 0, ends = 0;
  AnimatorState& idle = animator->layers()[0].states[0];
  idle.clip.events.emplace_back().time = 0.5f;
  idle.clip.events.back().calls.AddListener([&] { ++halfway; });
  idle.onEnd.AddListener([&] { ++ends; });
  // Called after the clip's events were changed on an animator that already exists.
  animator->Rebuild();
  // The marks fall at 0.5, 1.5 and 2.5 s and the ends at 1 and 2 s, so the third mark is reached
  // only in the last frame.
  Frames(25, kFrame);  // 2.5 s: two ends, three halfway marks
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(halfway, 3);
  EXPECT_EQ(ended, (std::vector<std::string>{"Idle", "Idle"}));
}

TEST_F(AnimatorTest, PlayRestartsAndPlayIfNotCurrentKeepsTheRunningState) {
  Frames(3, kFrame);
  // Idle is already playing, so the call returns false and leaves the time alone: the next frame
  // goes on from 0.3 to 0.4.
  EXPECT_FALSE(animator->PlayIfNotCurrent("Idle"));
  Frames(1, kFrame);
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.4f, 1e-4f);
  animator->Play("Idle");
  Frames(1, kFrame);
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.1f, 1e-4f);
  // The third argument is the normalized start time, so one frame of the 1 s clip leads from 0.5
  // to 0.6.
  animator->Play("Idle", 0, 0.5f);
  Frames(1, kFrame);
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.6f, 1e-4f);
  // The state changes inside the call; the name is checked with no frame in between.
  EXPECT_TRUE(animator->PlayIfNotCurrent("Run"));
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  animator->Play("Fly");  // unknown: warned, nothing changes
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'Fly'"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndADisabledAnimatorHolds) {
  animator->speed = 2.f;
  // 3 × 0.1 s at double speed is 0.6 s of Idle, hence a height of 0.6.
  Frames(3, kFrame);
  EXPECT_NEAR(model->localPosition().y, 0.6f, 1e-4f);
  animator->SetEnabled(false);
  Frames(3, kFrame);
  EXPECT_NEAR(model->localPosition().y, 0.6f, 1e-4f);
  // Enabling again does not restart the clip. With speed 0 it stays at 0.6, where a restart would
  // show 0.
  animator->SetEnabled(true);
  animator->speed = 0.f;
  Frames(3, kFrame);
  EXPECT_NEAR(model->localPosition().y, 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, EndCallbackMayPlayAnotherState) {
  // State 2 is Jump. When it ends, the callback's Play and the exit-time transition to Idle
  // compete, and the callback has to win.
  animator->layers()[0].states[2].onEnd.AddListener([this] { animator->Play("Run"); });
  animator->Play("Jump");
  Frames(4, kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");  // the exit-time transition did not override it
  EXPECT_EQ(ended, std::vector<std::string>{"Jump"});
}

TEST_F(AnimatorTest, LayersAddTheirOffsets) {
  // A second layer with index 1, whose constant offset of 10 adds to Idle's 0.5 after five frames.
  // GetCurrentStateName without an argument still asks layer 0.
  AnimatorLayer& bob = animator->AddLayer("Bob");
  AddState(bob, "Bob", 1.f, true)
      .clip.Curve("Model", AnimatedProperty::PositionY, AnimationCurve::Constant(0, 1, 10.f));
  animator->Rebuild();
  Frames(5, kFrame);
  EXPECT_NEAR(model->localPosition().y, 10.5f, 1e-4f);
  EXPECT_EQ(animator->GetCurrentStateName(1), "Bob");
}

// Loads an animator from JSON as a scene would, instead of assembling it in code.
class AnimatorDataTest : public testing_support::SceneTest {
 protected:
  GameObject* Load(const std::string& text) {
    SceneBuilder builder(engine(), "test.json");
    GameObject* root = builder.Build(Json::parse(text), nullptr, engine().activeScene(), false);
    // Callback targets such as "Hero" are looked up by path, so this must follow the build and
    // come before the tree wakes.
    builder.Finish([this](std::string_view path) { return engine().activeScene()->Find(path); });
    engine().WakeTree(root);
    return root;
  }
};

TEST_F(AnimatorDataTest, StatesClipsAndCallbacksLoadFromData) {
  GameObject* hero = Load(R"({
    "name": "Hero",
    "components": [
      { "type": "Recorder" },
      { "type": "Animator", "speed": 1,
        "_parameters": [ { "name": "Win", "type": "bool" } ],
        "_layers": [ { "name": "Base", "defaultState": "Idle", "states": [
          { "name": "Idle", "clip": { "length": 1, "loop": true,
              "curves": [ { "path": "", "property": "position.z", "curve": [[0, 0], [1, 4]] } ] },
            "transitions": [ { "to": "Win", "conditions": [ { "parameter": "Win", "mode": "if" } ] } ] },
          { "name": "Win", "clip": { "length": 0.2 },
            "onEnd": [ { "target": "Hero", "component": "Recorder", "method": "Ping" } ] } ] } ] } ] })");
  auto* animator = hero->GetComponent<Animator>();
  auto* recorder = hero->GetComponent<testing_support::Recorder>();
  ASSERT_NE(animator, nullptr);
  // Half of the 1 s clip on a curve from 0 to 4 gives 2. The empty path in the data means the
  // animator's own object.
  Frames(5, kFrame);
  EXPECT_NEAR(hero->transform()->localPosition().z, 2.f, 1e-4f);
  animator->SetBool("Win", true);
  // The first frame enters Win and the other two play its 0.2 s. Win neither loops nor has a
  // transition, so it stays current after its end and pings once.
  Frames(3, kFrame);
  EXPECT_TRUE(animator->IsInState("Win"));
  EXPECT_EQ(recorder->pings, 1);
}

TEST_F(AnimatorDataTest, UnknownPropertyIsALoadErrorNamingTheField) {
  try {
    Load(R"({ "name": "Hero", "components": [ { "type": "Animator", "_layers": [ { "states": [
           { "name": "Idle", "clip": { "curves": [ { "property": "position.w" } ] } } ] } ] } ] })");
    FAIL() << "expected a load error";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    // The message has to contain both the field's name and the rejected value, so that a bad entry
    // can be found in the data.
    EXPECT_NE(what.find("property"), std::string::npos) << what;
    EXPECT_NE(what.find("position.w"), std::string::npos) << what;
  }
}

}  // namespace

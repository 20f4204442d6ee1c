/*
 * Exercises the roots that show and hide a GameObject, using transform tweens, a canvas group fade
 * or an animator with a trigger, and the component that owns such a root. The tests call Enable or
 * Disable, run frames of 0.05 s, and compare the object's active state, the animated value and the
 * number of completions. When showing, the object becomes active at once and the completion
 * follows the effect. When hiding, it stays active until the effect has ended, and only then is it
 * switched off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UtilitiesFixture.h"
#include "platform/data/Json.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "utilities/AnimatorRoot.h"
#include "utilities/CanvasGroupRoot.h"
#include "utilities/RootBehavior.h"
#include "utilities/TransformRoot.h"
#include "utilities/TriggerProvider.h"

using platform::GameObject;
using platform::Vec3;
using utilities::RootProvider;

namespace {

// Builds an effect through the type registry, lets setUp fill in its fields, and returns it held
// as the base type.
template <class T>
platform::Poly<utilities::TransformTweener> Effect(std::function<void(T&)> setUp) {
  auto made = platform::TypeRegistry::Create(T::kTypeName);
  // After release() nothing owns the object until the unique_ptr below takes it. The cast relies
  // on the registry creating a T for T's own type name.
  auto* typed = static_cast<T*>(made.release());
  setUp(*typed);
  return platform::Poly<utilities::TransformTweener>(std::unique_ptr<utilities::TransformTweener>(typed));
}

// Loads an effect's fields from JSON, as data would write them.
template <class T>
platform::Poly<utilities::TransformTweener> EffectFromJson(const platform::Json& j) {
  platform::Json typed = j;
  // The codec reads the concrete class from this field, so it is added to a copy of the caller's
  // fields.
  typed["type"] = std::string(T::kTypeName);
  platform::Poly<utilities::TransformTweener> out;
  platform::LoadContext ctx("test");
  platform::FieldCodec<platform::Poly<utilities::TransformTweener>>::FromJson(out, typed, ctx);
  return out;
}

class RootsTest : public utilities_test::UtilitiesTest {
 protected:
  int completions = 0;
  // The callback captures the fixture, so it must not run after the test has ended. Callbacks from
  // separate calls all add to the same counter.
  std::function<void()> Count() {
    return [this] { ++completions; };
  }
  GameObject* Object(const char* name, bool active) {
    GameObject* go = engine().CreateGameObject(name);
    go->SetActive(active);
    return go;
  }
};

// Roots without an effect: completions run at once, and Enable/Disable only act on a change.
TEST_F(RootsTest, EffectlessRootsCompleteAtOnceAndHonourTheActiveCheck) {
  // Pairs a label with a factory, so that different kinds of root go through the same sequence of
  // checks.
  struct Kind {
    const char* name;
    std::function<std::unique_ptr<RootProvider>(GameObject*)> make;
  };
  const std::vector<Kind> kinds{{"TransformRoot",
                                 [](GameObject* go) {
                                   auto r = std::make_unique<utilities::TransformRoot>();
                                   r->SetRoot(go->transform());
                                   return std::unique_ptr<RootProvider>(std::move(r));
                                 }},
                                {"AnimatorRoot without trigger", [](GameObject* go) {
                                   auto r = std::make_unique<utilities::AnimatorRoot>();
                                   r->Set(go, nullptr, nullptr);
                                   return std::unique_ptr<RootProvider>(std::move(r));
                                 }}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Both kinds run inside one test and share the fixture's counter, so it starts again from
    // zero.
    completions = 0;
    GameObject* go = Object(kind.name, false);
    std::unique_ptr<RootProvider> root = kind.make(go);
    EXPECT_EQ(root->Root(), go);

    root->Enable(Count());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(completions, 1);
    root->Enable(Count());  // already active: nothing, no completion
    EXPECT_EQ(completions, 1);
    // ForceEnable skips the check for an already active object, so the completion runs again.
    root->ForceEnable(Count());
    EXPECT_EQ(completions, 2);

    root->Disable(Count());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(completions, 3);
    root->Disable(Count());  // already hidden
    EXPECT_EQ(completions, 3);
  }
}

TEST_F(RootsTest, TransformRootPlaysItsEffectsBeforeCompleting) {
  GameObject* go = Object("panel", false);
  utilities::TransformRoot root;
  root.SetRoot(go->transform());
  // The first effect plays on showing and the second on hiding. Each lasts 0.2 s, which is four
  // frames of 0.05 s.
  root.SetEffects(
      EffectFromJson<utilities::ScaleTransform>(
          {{"InitialValue", {0, 0, 0}}, {"_targetValue", {1, 1, 1}}, {"_tweenParameters", {{"Duration", 0.2}}}}),
      EffectFromJson<utilities::ScaleTransform>(
          {{"InitialValue", {1, 1, 1}}, {"_targetValue", {0, 0, 0}}, {"_tweenParameters", {{"Duration", 0.2}}}}));
  root.Enable(Count());
  EXPECT_TRUE(go->activeSelf());
  // The start value is applied inside Enable, before any frame runs, so the panel does not appear
  // at its old scale first.
  EXPECT_EQ(go->transform()->localScale(), Vec3(0.f));
  Frames(2, 0.05f);
  EXPECT_EQ(completions, 0);
  // Two frames are 0.1 s of 0.2 s, so the scale is halfway from 0 to 1.
  EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4f);  // linear by default
  Frames(2, 0.05f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(go->transform()->localScale(), Vec3(1.f));

  root.Disable(Count());
  Frames(2, 0.05f);
  EXPECT_TRUE(go->activeSelf());  // stays visible while the effect plays
  Frames(2, 0.05f);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(completions, 2);

  // DisableInstantly still plays the deactivation effect.
  root.Enable();
  // Five frames are 0.25 s, enough for the 0.2 s show to finish before the hide starts.
  Frames(5, 0.05f);
  root.DisableInstantly();
  EXPECT_TRUE(go->activeSelf());
  Frames(5, 0.05f);
  EXPECT_FALSE(go->activeSelf());
}

// Showing again from the rest position, not from where the last show ended.
TEST_F(RootsTest, RepeatedLocalMoveShowsDoNotDrift) {
  GameObject* go = Object("panel", false);
  go->transform()->SetLocalPosition({1, 2, 3});
  utilities::TransformRoot root;
  root.SetRoot(go->transform());
  // The offset is added to the rest position: (1, 2, 3) plus (0, 1, 0) ends at (1, 3, 3). The
  // empty second argument means there is no effect on hiding.
  root.SetEffects(EffectFromJson<utilities::LocalMoveTransform>(
                      {{"_offset", {0, 1, 0}}, {"_tweenParameters", {{"Duration", 0.1}}}}),
                  {});
  for (int i = 0; i < 3; ++i) {
    // From the second pass on the panel is already active, so a plain Enable would do nothing.
    root.ForceEnable(Count());
    // Back at rest before the first frame. If each show started from where the last one ended, the
    // second would finish at (1, 4, 3).
    EXPECT_EQ(go->transform()->localPosition(), Vec3(1, 2, 3));
    Frames(3, 0.05f);
    EXPECT_EQ(go->transform()->localPosition(), Vec3(1, 3, 3));
  }
  EXPECT_EQ(completions, 3);
  // Interrupted halfway, the next show still starts from the rest position.
  root.ForceEnable(Count());
  Frames(1, 0.05f);
  root.ForceEnable(Count());
  EXPECT_EQ(go->transform()->localPosition(), Vec3(1, 2, 3));
  Frames(3, 0.05f);
  EXPECT_EQ(go->transform()->localPosition(), Vec3(1, 3, 3));
  EXPECT_EQ(completions, 4);  // the interrupted show's tween was killed without completing
}

TEST_F(RootsTest, LocalMoveFromInitialValueWhenNotLocal) {
  GameObject* go = Object("panel", true);
  go->transform()->SetLocalPosition({9, 9, 9});
  // With _useLocal off, the move starts from InitialValue and ignores the object's position of (9,
  // 9, 9): (0, -1, 0) plus the offset (0, 1, 0) ends at (0, 0, 0).
  auto effect = EffectFromJson<utilities::LocalMoveTransform>({{"InitialValue", {0, -1, 0}},
                                                               {"_useLocal", false},
                                                               {"_offset", {0, 1, 0}},
                                                               {"_tweenParameters", {{"Duration", 0.1}}}});
  effect->Apply(go->transform(), Count());
  EXPECT_EQ(go->transform()->localPosition(), Vec3(0, -1, 0));
  Frames(3, 0.05f);
  EXPECT_EQ(go->transform()->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(completions, 1);
}

class CanvasGroupRootTest : public RootsTest {
 protected:
  // Starts with a hidden group and a 0.2 s fade, so a full fade takes four frames of 0.05 s.
  CanvasGroupRootTest() {
    go = Object("group", false);
    group = go->AddComponent<platform::CanvasGroup>();
    root.SetCanvasGroup(group);
    root.SetAnimationDuration(0.2f);
  }
  GameObject* go;
  platform::CanvasGroup* group;
  utilities::CanvasGroupRoot root;
};

TEST_F(CanvasGroupRootTest, FadesInAndOut) {
  root.Enable(Count());
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(group->alpha, 0.f);
  Frames(2, 0.05f);
  // Only the bounds are checked halfway, so the test does not depend on the shape of the fade.
  EXPECT_GT(group->alpha, 0.f);
  EXPECT_LT(group->alpha, 1.f);
  Frames(2, 0.05f);
  EXPECT_EQ(group->alpha, 1.f);
  EXPECT_EQ(completions, 1);

  root.Disable(Count());
  Frames(2, 0.05f);
  EXPECT_TRUE(go->activeSelf());
  Frames(2, 0.05f);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(completions, 2);
}

// An Enable during a running fade-out reverses it: the group ends shown, not hidden.
TEST_F(CanvasGroupRootTest, EnableDuringFadeOutShows) {
  // Gives a fully shown group without running any frames, so the fade-out below starts from there.
  root.EnableInstantly();
  int hidden = 0;
  root.Disable([&] { ++hidden; });
  Frames(2, 0.05f);
  // IsActive reports where the root is heading, not whether the object is still switched on during
  // the fade.
  EXPECT_FALSE(root.IsActive());  // heading for hidden
  const float mid = group->alpha;
  root.Enable(Count());
  EXPECT_TRUE(root.IsActive());
  EXPECT_FLOAT_EQ(group->alpha, mid);  // continues from where the fade-out was
  Frames(6, 0.05f);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(group->alpha, 1.f);
  EXPECT_EQ(completions, 1);
  // The reversed fade-out never completes, so its callback is dropped, not run late.
  EXPECT_EQ(hidden, 0);

  // And the other way round: a Disable during a fade-in hides.
  root.DisableInstantly();
  root.Enable();
  Frames(1, 0.05f);
  root.Disable(Count());
  // Six frames are 0.3 s, more than a whole fade. Only the Disable was given a callback, so
  // completions rises by one.
  Frames(6, 0.05f);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(completions, 2);
}

TEST_F(RootsTest, AnimatorRootWaitsForItsDelayTrigger) {
  GameObject* owner = Object("popup", true);
  GameObject* body = Object("body", false);
  auto* trigger = owner->AddComponent<utilities::DelayTriggerProvider>();
  trigger->SetDelay(0.2f);
  utilities::AnimatorRoot root;
  // The trigger sits on the popup, which stays active, and not on the body that this root switches
  // off.
  root.Set(body, nullptr, trigger);

  root.Enable(Count());
  EXPECT_TRUE(body->activeSelf());
  // Three frames are 0.15 s, still short of the 0.2 s delay; two more reach 0.25 s and pass it.
  // Hiding below follows the same timing.
  Frames(3, 0.05f);
  EXPECT_EQ(completions, 0);
  Frames(2, 0.05f);
  EXPECT_EQ(completions, 1);

  root.Disable(Count());
  Frames(3, 0.05f);
  EXPECT_TRUE(body->activeSelf());
  Frames(2, 0.05f);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(completions, 2);
}

TEST_F(RootsTest, RootBehaviorShowsWheneverItBecomesActive) {
  GameObject* panel = Object("panel", true);
  panel->transform()->SetLocalScale(Vec3(1.f));
  GameObject* holder = Object("holder", false);
  auto* behaviour = holder->AddComponent<utilities::RootBehavior>();
  auto root = std::make_unique<utilities::TransformRoot>();
  root->SetRoot(panel->transform());
  root->SetEffects(
      Effect<utilities::ScaleTransform>([](utilities::ScaleTransform& s) { s.InitialValue = Vec3(0.25f); }), {});
  // Ownership of the root moves to the component. The holder is still inactive here, so the root
  // is in place before activation starts the show.
  behaviour->SetRoot(platform::Poly<RootProvider>(std::move(root)));

  holder->SetActive(true);  // the panel is already shown, the effect plays anyway
  EXPECT_EQ(panel->transform()->localScale(), Vec3(0.25f));
  Frames(5, 0.05f);
  EXPECT_EQ(panel->transform()->localScale(), Vec3(1.f));

  behaviour->Disable();
  // No hiding effect was set, so the panel is switched off without waiting for a frame.
  EXPECT_FALSE(panel->activeSelf());
  behaviour->Enable();
  EXPECT_TRUE(panel->activeSelf());
  behaviour->DisableInstantly();
  EXPECT_FALSE(panel->activeSelf());
}

// Roots written in data as typed values, with a clip-end event completing an animator root.
TEST_F(RootsTest, RootsLoadFromDataAndAnimationEventsComplete) {
  ASSERT_TRUE(platform::SceneManager::LoadScene("UtilitiesRoots"));
  GameObject* panel = engine().Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());  // shown by its RootBehavior on load
  Frames(5, 0.05f);
  EXPECT_EQ(panel->transform()->localScale(), Vec3(2.f));

  GameObject* popup = engine().Find("Popup");
  GameObject* body = engine().Find("Popup/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->activeSelf());
  auto* animator = popup->GetComponent<platform::Animator>();
  RootProvider* root = popup->GetComponent<utilities::RootBehavior>()->root();
  ASSERT_NE(root, nullptr);
  // The root is held through its base type, so the type name shows which kind the data created.
  EXPECT_EQ(root->TypeName(), "AnimatorRoot");

  root->Disable(Count());
  // Disable moves the animator to its closing state at once, but the body stays visible until the
  // clip ends.
  EXPECT_TRUE(animator->IsInState("Close"));
  // Four frames are 0.2 s, within the 0.3 s clip; the next four reach 0.4 s.
  Frames(4, 0.05f);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_EQ(completions, 0);
  Frames(4, 0.05f);  // the Close clip (0.3 s) has ended
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(completions, 1);

  // A copy carries its own root of the same kind.
  GameObject* copy = engine().Instantiate(engine().Find("Holder"));
  RootProvider* copied = copy->GetComponent<utilities::RootBehavior>()->root();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->TypeName(), "TransformRoot");
  // The copied root still refers to the same panel, not to a duplicate of it.
  EXPECT_EQ(copied->Root(), panel);
}

}  // namespace

/*
 * Builds the moving object of the motion tests: a handle, a MotionTween that is given the handle
 * and a motion type, and a TweenBehavior that takes over the tween and runs it on the chosen loop.
 * The object stays inactive until these are wired together.
 */
#pragma once
#include <memory>

#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"
#include "tweening/MotionTween.h"
#include "tweening/TweenBehavior.h"

namespace tweening_test {

// Scenes of one moving object: a TweenBehavior running a MotionTween of the given motion type.
class MotionTest : public testing_support::SceneTest {
 protected:
  // Plain pointers into the scene; they go stale once the object is destroyed.
  struct Mover {
    platform::GameObject* go = nullptr;
    tweening::TweenBehavior* behaviour = nullptr;
    tweening::MotionTween* tween = nullptr;
  };

  template <class Handle = tweening::MotionHandle>
  Mover MakeMover(std::unique_ptr<tweening::MotionType> type, float speed, tweening::UpdateType loop,
                  tweening::MotionTween::AutoModeLoopType looping, platform::Vec3 at = platform::Vec3(0.f)) {
    Mover m;
    m.go = engine().CreateGameObject("Mover");
    m.go->SetActive(false);  // woken once filled in, as a loaded scene object is
    m.go->transform()->SetPosition(at);
    auto* handle = m.go->AddComponent<Handle>();
    if (!type->Ease()) type->SetEase(std::make_unique<tweening::LinearEase>());
    auto tween = std::make_unique<tweening::MotionTween>();
    tween->Speed = speed;
    tween->SetMotionType(std::move(type));
    tween->SetHandle(handle);
    tween->SetAutoLoopType(looping);
    // Taken before the move below, which leaves the local pointer empty.
    m.tween = tween.get();
    m.behaviour = m.go->AddComponent<tweening::TweenBehavior>();
    m.behaviour->SetTween(std::move(tween));
    m.behaviour->SetUpdateType(loop);
    m.go->SetActive(true);
    return m;
  }
};

}  // namespace tweening_test

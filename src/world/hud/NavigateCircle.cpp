/*
 * Turns the circle a little further towards the target in each frame and switches the arrow's
 * object with the target's presence. The target is read afresh in every Update, so another object
 * may set or clear it at any time through SetTargetLookAtTransform. The turn builds on the current
 * rotation alone, so a new target needs no reset.
 */
#include "world/hud/NavigateCircle.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

namespace world {

void NavigateCircle::Update() {
  const platform::Transform* target = targetArrowLookAtTransform.Get();
  platform::Transform* arrow = arrowTrans.Get();
  if (!target) {
    if (arrow) arrow->gameObject()->SetActive(false);
    return;
  }
  if (arrow) arrow->gameObject()->SetActive(true);
  platform::Transform* self = transform();
  const platform::Vec3 from = self->position();
  platform::Vec3 towards = target->position() - from;
  towards.y = 0.f;
  // With the target straight above or below, the flattened direction gives no heading: the circle
  // keeps its rotation and the arrow stays shown.
  if (glm::length(towards) < 1e-4f) return;
  // A rotation tween of lookAtDuration restarted every frame only ever takes its first step:
  // that step is taken here directly, so turning costs no tween per frame.
  const float step = lookAtDuration > 0.f ? std::clamp(platform::Time::deltaTime() / lookAtDuration, 0.f, 1.f) : 1.f;
  platform::Engine* engine = platform::Engine::TryCurrent();
  const platform::TweenManager* tweens = engine ? engine->FindService<platform::TweenManager>() : nullptr;
  // With a duration of 0.42 and a frame of 0.021 s, step is 0.05 and OutQuad makes it 0.0975, so
  // about a tenth of the remaining angle is covered in that frame.
  const float eased = platform::EaseEvaluate(tweens ? tweens->defaultEase : platform::Ease::OutQuad, step);
  self->SetRotation(platform::Slerp(self->rotation(), platform::LookRotation(towards), eased));
}

void NavigateCircle::Fields(platform::FieldVisitor& v) {
  v.Field("lookAtDuration", lookAtDuration);
  v.Field("arrowTrans", arrowTrans);
  v.Field("targetArrowLookAtTransform", targetArrowLookAtTransform);
}

}  // namespace world

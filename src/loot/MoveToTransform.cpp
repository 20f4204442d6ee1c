/*
 * Drives one flight at a time: StartMoveTo records the start, target and completion, and Update
 * steps the position until arrival. While _isFinished is set, Update does nothing.
 */
#include "loot/MoveToTransform.h"

#include <utility>

#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

namespace loot {

void MoveToTransform::StartMoveTo(platform::Transform* target, float speed, std::function<void()> onComplete) {
  Target = platform::Ref<platform::Transform>(target);
  _isFinished = false;
  // A null target gives a start distance of 0 here, but the next Update ends the flight before any
  // move.
  _movementType.Init(transform()->position(), target ? target->position() : transform()->position(), speed);
  _completeAction = std::move(onComplete);
}

void MoveToTransform::Update() {
  if (_isFinished) return;
  platform::Transform* target = Target.Get();
  if (!target) {
    // The target went away: the flight stops here and its completion is dropped.
    _isFinished = true;
    _completeAction = nullptr;
    return;
  }
  // Read afresh on each update, so the flight follows a moving target.
  const platform::Vec3 targetPosition = target->position();
  const platform::Vec3 next = _movementType.NextPosition(targetPosition, platform::Time::deltaTime());
  transform()->SetPosition(next);
  if (_movementType.Progress < 1.f && platform::Distance(next, targetPosition) > _minimumDistance) return;
  _isFinished = true;
  // The member is emptied before the call, so a completion that starts another flight keeps the
  // new flight's completion intact.
  if (std::function<void()> done = std::exchange(_completeAction, nullptr))
    platform::GuardedLazy([this] { return DescribeForLog(); }, done);
}

void MoveToTransform::OnReturnedToPool() {
  Target.Reset();
  _isFinished = true;
  _completeAction = nullptr;
}

void MoveToTransform::Fields(platform::FieldVisitor& v) {
  v.Field("_movementType", _movementType);
  v.Field("_minimumDistance", _minimumDistance);
}

}  // namespace loot

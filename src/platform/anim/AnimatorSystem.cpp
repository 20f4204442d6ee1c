/*
 * Keeps the list of animators that the engine steps in its Update phase, with Tick registered on
 * construction and taken out again on destruction. Add and Remove also work while Tick is running,
 * which is why removal then only empties a slot.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Guard.h"
#include "platform/time/Time.h"

namespace platform {

AnimatorSystem::AnimatorSystem(Engine& engine) : _engine(engine) {
  _system = engine.AddSystem(FramePhase::Update, "animators", [this] { Tick(); });
}

AnimatorSystem::~AnimatorSystem() { _engine.RemoveSystem(_system); }

void AnimatorSystem::Add(Animator* animator) {
  for (auto& a : _animators)
    if (a.Get() == animator) return;
  _animators.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  for (auto& a : _animators)
    if (a.Get() == animator) a.Reset();  // compacted after the tick
  // During a tick the emptied slot stays, because erasing it would shift the entries Tick is still
  // walking by index; Tick erases it at its end.
  if (!_ticking) std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
}

std::size_t AnimatorSystem::Count() const {
  return static_cast<std::size_t>(std::count_if(_animators.begin(), _animators.end(), [](auto& a) { return bool(a); }));
}

void AnimatorSystem::Tick() {
  _ticking = true;
  const std::size_t n = _animators.size();  // animators enabled during the tick start next frame
  // Indices stay valid when a step adds an animator and the vector reallocates; iterators would
  // not.
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = _animators[i].Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    const float dt = a->usesUnscaledTime() ? Time::unscaledDeltaTime() : Time::deltaTime();
    GuardedLazy([a] { return a->DescribeForLog(); }, [&] { a->Step(dt); });
  }
  _ticking = false;
  std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace platform

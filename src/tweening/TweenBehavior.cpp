/*
 * Ties tweens stored in the scene to the life of a behaviour. Awake checks them and may refuse the
 * motion, Start routes them to a driver, and OnDestroy takes them off it again. The single version
 * also remembers across a disable whether its tween was running; the composite starts and stops
 * its tweens as a group.
 */
#include "tweening/TweenBehavior.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tweening/MotionTween.h"

namespace tweening {

namespace {

// Why the tween cannot run (empty when it can), checked once when the scene loads.
std::string ProblemOf(const Tween* tween) {
  if (!tween) return "no Tween";
  if (auto* motion = dynamic_cast<const MotionTween*>(tween)) return motion->Problem();
  return {};
}

bool Refuse(const platform::Behaviour& owner, const std::string& problem) {
  if (problem.empty()) return false;
  platform::Log::Error(owner.DescribeForLog() + ": the motion is refused: " + problem);
  return true;
}

}  // namespace

void TweenBehavior::Awake() { _refused = Refuse(*this, ProblemOf(_tween.get())); }

// The refusal also covers a missing tween, so _tween can be used below without a check.
void TweenBehavior::Start() {
  if (_refused) return;
  _tween->Init(_updateType);
  if (AutoStart) {
    _tween->Start();
    SetEnabled(true);
  }
}

void TweenBehavior::OnEnable() {
  if (_resumeOnEnable) _tween->Start();
  _resumeOnEnable = false;
}

void TweenBehavior::OnDisable() {
  // Read before Stop, which clears the flag that IsRunning looks at.
  _resumeOnEnable = IsRunning();
  if (_tween) _tween->Stop();
}

// The tween is stopped before the behaviour is disabled, so an OnDisable that follows finds it
// idle and does not mark it for resuming.
void TweenBehavior::Stop() {
  if (_tween) _tween->Stop();
  _resumeOnEnable = false;
  SetEnabled(false);
}

void TweenBehavior::OnDestroy() {
  if (_tween) _tween->Unsubscribe();
}

void TweenBehavior::Fields(platform::FieldVisitor& v) {
  v.Field("Tween", _tween);
  v.Field("UpdateType", _updateType);
  v.Field("AutoStart", AutoStart);
}

void CompositeTweenBehavior::Awake() {
  // Refuse stands left of the || so that it runs for every tween and logs each problem, even after
  // one has failed.
  for (const auto& tween : _tweens) _refused = Refuse(*this, ProblemOf(tween.get())) || _refused;
}

void CompositeTweenBehavior::Start() {
  if (_refused) return;
  // One bad tween holds back the whole group. Otherwise all are initialised before the first one
  // starts.
  for (auto& tween : _tweens) tween->Init(_updateType);
  for (auto& tween : _tweens) tween->Start();
}

void CompositeTweenBehavior::Stop() {
  for (auto& tween : _tweens)
    if (tween) tween->Stop();
}

void CompositeTweenBehavior::OnDestroy() {
  for (auto& tween : _tweens)
    if (tween) tween->Unsubscribe();
}

// True when no tween in the list is missing or idle, which makes an empty list count as running.
bool CompositeTweenBehavior::IsRunning() const {
  for (const auto& tween : _tweens)
    if (!tween || !tween->IsRunning()) return false;
  return true;
}

void CompositeTweenBehavior::Fields(platform::FieldVisitor& v) {
  v.Field("Tweens", _tweens);
  v.Field("UpdateType", _updateType);
}

}  // namespace tweening

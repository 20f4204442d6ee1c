/*
 * Implements the Tween handle as a thin layer over TweenManager, which owns the records and does
 * the stepping. Creation functions check their arguments, pack the end value into the form the
 * manager takes and return the handle it gives back; refused arguments log a warning and yield an
 * empty handle. Settings and control calls look the record up again by slot and id each time, so a
 * stale handle does nothing. Creation goes through the current engine's service directly, whereas
 * later calls tolerate having no engine or manager.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {

TweenManager& Service() { return Engine::Current().Service<TweenManager>(); }

// Returns true when the pointer is null, after logging, so callers can test and bail out in one
// line.
bool Missing(const void* p, const char* what) {
  if (p) return false;
  Log::Warning(std::string("Tween ignored: no ") + what);
  return true;
}

}  // namespace

// Null without an engine or a tween manager, which lets handles kept past the engine's end turn
// into no-ops.
TweenManager* Tween::Manager() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<TweenManager>() : nullptr;
}

// ---------------------------------------------------------------- creation

Tween Tween::Move(Transform* t, Vec3 end, float duration) {
  // End values of every width travel as a Vec4, with the unused components set to 0.
  if (Missing(t, "transform")) return {};
  return Service().Create(TweenManager::Kind::Position, t, Vec4(end, 0.f), duration);
}

Tween Tween::LocalMove(Transform* t, Vec3 end, float duration) {
  if (Missing(t, "transform")) return {};
  return Service().Create(TweenManager::Kind::LocalPosition, t, Vec4(end, 0.f), duration);
}

Tween Tween::Scale(Transform* t, Vec3 end, float duration) {
  if (Missing(t, "transform")) return {};
  return Service().Create(TweenManager::Kind::Scale, t, Vec4(end, 0.f), duration);
}

Tween Tween::Scale(Transform* t, float end, float duration) { return Scale(t, Vec3(end), duration); }

Tween Tween::Rotate(Transform* t, Vec3 eulerEnd, float duration, RotateMode mode) {
  if (Missing(t, "transform")) return {};
  // The Euler end must stay as plain angles here: as a quaternion, 720 degrees about Y is the same
  // orientation as 0, and the two turns would be lost.
  if (mode == RotateMode::FastBeyond360)
    return Service().Create(TweenManager::Kind::EulerRotation, t, Vec4(eulerEnd, 0.f), duration);
  return Service().CreateRotation(TweenManager::Kind::Rotation, t, QuatFromEuler(eulerEnd), duration);
}

Tween Tween::LocalRotate(Transform* t, Vec3 eulerEnd, float duration, RotateMode mode) {
  if (Missing(t, "transform")) return {};
  if (mode == RotateMode::FastBeyond360)
    return Service().Create(TweenManager::Kind::LocalEulerRotation, t, Vec4(eulerEnd, 0.f), duration);
  return Service().CreateRotation(TweenManager::Kind::LocalRotation, t, QuatFromEuler(eulerEnd), duration);
}

Tween Tween::RotateQuaternion(Transform* t, Quat end, float duration) {
  if (Missing(t, "transform")) return {};
  return Service().CreateRotation(TweenManager::Kind::Rotation, t, end, duration);
}

Tween Tween::LocalRotateQuaternion(Transform* t, Quat end, float duration) {
  if (Missing(t, "transform")) return {};
  return Service().CreateRotation(TweenManager::Kind::LocalRotation, t, end, duration);
}

Tween Tween::Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end,
                  float duration) {
  // The target is attached after creation, and the handle is copied out before the temporary it
  // belongs to goes away.
  return To(std::move(getAlpha), std::move(setAlpha), end, duration).SetTarget(target);
}

Tween Tween::Fill(Object* target, std::function<float()> getFill, std::function<void(float)> setFill, float end,
                  float duration) {
  return To(std::move(getFill), std::move(setFill), end, duration).SetTarget(target);
}

Tween Tween::ToColor(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                     float duration) {
  return To(std::move(getter), std::move(setter), end, duration).SetTarget(target);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // Both accessors are needed, since the start is read through one and values are written through
  // the other. The comma expression only logs; its result is dropped and the empty handle is
  // returned.
  if (!getter || !setter) return Missing(nullptr, "getter or setter"), Tween{};
  return Service().CreateValue<float>(std::move(getter), std::move(setter), Vec4(end, 0.f, 0.f, 0.f), duration);
}

Tween Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
  if (!getter || !setter) return Missing(nullptr, "getter or setter"), Tween{};
  return Service().CreateValue<Vec2>(std::move(getter), std::move(setter), Vec4(end, 0.f, 0.f), duration);
}

Tween Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
  if (!getter || !setter) return Missing(nullptr, "getter or setter"), Tween{};
  return Service().CreateValue<Vec3>(std::move(getter), std::move(setter), Vec4(end, 0.f), duration);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  if (!getter || !setter) return Missing(nullptr, "getter or setter"), Tween{};
  return Service().CreateValue<Color>(std::move(getter), std::move(setter), Vec4(end.r, end.g, end.b, end.a), duration);
}

Tween Tween::To(float* value, float end, float duration) {
  if (Missing(value, "value")) return {};
  return Service().CreateFloatAt(value, end, duration);
}

int Tween::KillAll(Object* target, bool complete) {
  TweenManager* m = Manager();
  return m ? m->KillAll(target, complete) : 0;
}

// ---------------------------------------------------------------- settings

#define PT_TWEEN_RECORD_OR_RETURN(result)        \
  TweenManager* m = Manager();                   \
  if (!m) return result;                         \
  TweenManager::Record* r = m->Find(_slot, _id); \
  if (!r || r->killed) return result;

// Has an effect only until the tween starts, as start values are read once the delay is over.
// Negative, NaN and infinite delays become 0; without the finite test, positive infinity would
// pass through std::max and the tween would wait forever.
Tween& Tween::SetDelay(float seconds) {
  // Declares m and r for the lines below, or returns early when there is no manager, no matching
  // record, or the record is already marked killed.
  PT_TWEEN_RECORD_OR_RETURN(*this)
  if (!r->started) m->TimingOf(*r).delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  PT_TWEEN_RECORD_OR_RETURN(*this)
  r->ease = ease;
  // The ease is held both in the record and in its live data, so the two are set together.
  m->LiveOf(*r).ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  PT_TWEEN_RECORD_OR_RETURN(*this)
  TweenManager::Timing& timing = m->TimingOf(*r);
  // Any negative count is stored as -1, the single value for endless looping; 0 is kept as given.
  timing.loops = loops < 0 ? -1 : loops;
  timing.loopType = type;
  r->inLoop = false;  // the next step works the loop out again
  m->Refresh(*r);
  return *this;
}

// Passing false for the other modes means that SetUpdate(Late) undoes an earlier request to ignore
// the time scale.
Tween& Tween::SetUpdate(UpdateMode mode) { return SetUpdate(mode, mode == UpdateMode::Unscaled); }

Tween& Tween::SetUpdate(UpdateMode mode, bool ignoreTimeScale) {
  PT_TWEEN_RECORD_OR_RETURN(*this)
  if (mode == UpdateMode::Normal && ignoreTimeScale) mode = UpdateMode::Unscaled;
  // Normal with the flag has already become Unscaled, and Unscaled ignores the time scale even if
  // false was passed. Late keeps the caller's choice; Fixed and Manual drop the flag.
  m->SetMode(*r, mode, mode == UpdateMode::Unscaled || (mode == UpdateMode::Late && ignoreTimeScale));
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  PT_TWEEN_RECORD_OR_RETURN(*this)
  m->SetTarget(*r, target);
  return *this;
}

// Holds one callback: a second call replaces the first, and an empty function removes it.
Tween& Tween::OnComplete(std::function<void()> callback) {
  PT_TWEEN_RECORD_OR_RETURN(*this)
  r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  PT_TWEEN_RECORD_OR_RETURN(*this)
  r->onUpdate = std::move(callback);
  // Must follow the move, because it records whether the stored function can be called; passing an
  // empty one turns updates off again.
  r->hasOnUpdate = static_cast<bool>(r->onUpdate);
  m->Refresh(*r);
  return *this;
}

// ---------------------------------------------------------------- control

void Tween::Kill(bool complete) {
  // The empty macro argument makes the early exit a plain return. A record already marked killed
  // stops here, so a repeated Kill, even with complete = true, has no further effect.
  PT_TWEEN_RECORD_OR_RETURN()
  m->Kill(_slot, *r, complete);
}

void Tween::Complete() { Kill(true); }

bool Tween::IsActive() const {
  // A record can still be found after its target has died, so the target is checked as well.
  PT_TWEEN_RECORD_OR_RETURN(false)
  return !m->TargetGone(*r);
}

float Tween::Elapsed() const {
  PT_TWEEN_RECORD_OR_RETURN(0.f)
  return m->LiveOf(*r).elapsed;
}

#undef PT_TWEEN_RECORD_OR_RETURN

}  // namespace platform

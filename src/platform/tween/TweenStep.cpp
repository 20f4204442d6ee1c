// The tween pass: the quick step of a tween within its loop, and the full step for everything else.
#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <variant>

#include "platform/core/Guard.h"
#include "platform/scene/Transform.h"
#include "platform/tween/QuickEase.h"
#include "platform/tween/TurnSinCos.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {

Vec4 Lerp4(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
Vec4 FromVec3(Vec3 v) { return Vec4(v, 0.f); }

// A value tween's value as the Vec4 it is stepped in, and back.
Vec4 AsVec4(float v) { return Vec4(v, 0.f, 0.f, 0.f); }
Vec4 AsVec4(Vec2 v) { return Vec4(v, 0.f, 0.f); }
Vec4 AsVec4(Vec3 v) { return Vec4(v, 0.f); }
Vec4 AsVec4(Color c) { return Vec4(c.r, c.g, c.b, c.a); }
template <class T>
T FromVec4(const Vec4& v) {
  if constexpr (std::is_same_v<T, float>)
    return v.x;
  else if constexpr (std::is_same_v<T, Color>)
    return Color{v.x, v.y, v.z, v.w};
  else
    return T(v);
}

template <class A>
Vec4 Get(const A& accessors) {
  return std::visit(
      [](const auto& a) -> Vec4 {
        if constexpr (requires { a.get; })
          return AsVec4(a.get());
        else
          return Vec4(0.f);
      },
      accessors);
}

template <class A>
void Set(const A& accessors, const Vec4& v) {
  std::visit(
      [&](const auto& a) {
        if constexpr (requires { a.set; }) a.set(FromVec4<std::decay_t<decltype(a.get())>>(v));
      },
      accessors);
}

// std::floor without the library call, exact for the loop counts a tween reaches.
float Floor(float x) {
  if (!(x > -2147483648.f && x < 2147483647.f)) return std::floor(x);
  const float whole = static_cast<float>(static_cast<std::int32_t>(x));
  return whole > x ? whole - 1.f : whole;
}

// yes ? a : b without a branch: yoyos turn back at scattered times, which no predictor guesses.
float Select(bool yes, float a, float b) {
  const std::uint32_t mask = 0u - static_cast<std::uint32_t>(yes);
  return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) | (std::bit_cast<std::uint32_t>(b) & ~mask));
}

// fmod(n, 2) == 1 for a whole number n >= 0.
bool IsOdd(float wholeNumber) {
  if (wholeNumber < 16777216.f) return (static_cast<std::int32_t>(wholeNumber) & 1) != 0;
  return std::fmod(wholeNumber, 2.f) == 1.f;
}

}  // namespace

// ---------------------------------------------------------------- writing a value

namespace {

using Live = LiveTween;

[[gnu::always_inline]] inline Vec3 VectorAt(const Live::Vector& v, float e) {
  return Vec3(v.from[0] + v.change[0] * e, v.from[1] + v.change[1] * e, v.from[2] + v.change[2] * e);
}

[[gnu::always_inline]] inline Quat TurnAt(const Live::Turn& t, float e) {
  float s = e, c = 1.f;  // angle 0: from + ortho * e
  if (t.angle != 0.f) TurnSinCos(e * t.angle, s, c);
  // Quat(w, x, y, z); the record keeps x, y, z, w, the order a quaternion is stored in.
  return Quat(t.from[3] * c + t.ortho[3] * s, t.from[0] * c + t.ortho[0] * s, t.from[1] * c + t.ortho[1] * s,
              t.from[2] * c + t.ortho[2] * s);
}

void SetTurn(Live::Turn& turn, Quat start, Quat end) {
  const glm::dquat a = glm::normalize(glm::dquat(start));
  glm::dquat b = glm::normalize(glm::dquat(end));
  double cosine = glm::dot(a, b);
  if (cosine < 0.0) {  // the shorter way round
    b = -b;
    cosine = -cosine;
  }
  glm::dquat ortho = b - a;
  double angle = 0.0;
  if (cosine <= 1.0 - 1e-9) {
    angle = std::acos(std::min(cosine, 1.0));
    ortho = glm::normalize(b - a * cosine);
  }
  const double from[4] = {a.x, a.y, a.z, a.w}, across[4] = {ortho.x, ortho.y, ortho.z, ortho.w};
  for (int i = 0; i < 4; ++i) {
    turn.from[i] = static_cast<float>(from[i]);
    turn.ortho[i] = static_cast<float>(across[i]);
  }
  turn.angle = static_cast<float>(angle);
}

void SetVector(Live::Vector& v, const Vec4& start, const Vec4& end) {
  for (int i = 0; i < 3; ++i) {
    v.from[i] = start[i];
    v.change[i] = end[i] - start[i];
  }
}

}  // namespace

template <TweenKind K>
[[gnu::always_inline]] inline void TweenManager::WriteAs(Live& live, Transform* t, float e) {
  if constexpr (K == Kind::FloatAt)
    *static_cast<float*>(live.out) = live.data.scalar.from + live.data.scalar.change * e;
  else if constexpr (K == Kind::Position)
    t->SetPosition(VectorAt(live.data.vector, e));
  else if constexpr (K == Kind::LocalPosition)
    t->SetLocalPosition(VectorAt(live.data.vector, e));
  else if constexpr (K == Kind::Scale)
    t->SetLocalScale(VectorAt(live.data.vector, e));
  else if constexpr (K == Kind::EulerRotation)
    t->SetEulerAngles(VectorAt(live.data.vector, e));
  else if constexpr (K == Kind::LocalEulerRotation)
    t->SetLocalEulerAngles(VectorAt(live.data.vector, e));
  else if constexpr (K == Kind::Rotation)
    t->SetRotation(TurnAt(live.data.turn, e));
  else if constexpr (K == Kind::LocalRotation)
    t->SetLocalRotationUnit(TurnAt(live.data.turn, e));
}

void TweenManager::Write(Live& live, Transform* t, float e) {
  switch (live.kind) {
    case Kind::FloatAt:
      return WriteAs<Kind::FloatAt>(live, t, e);
    case Kind::Position:
      return WriteAs<Kind::Position>(live, t, e);
    case Kind::LocalPosition:
      return WriteAs<Kind::LocalPosition>(live, t, e);
    case Kind::Scale:
      return WriteAs<Kind::Scale>(live, t, e);
    case Kind::EulerRotation:
      return WriteAs<Kind::EulerRotation>(live, t, e);
    case Kind::LocalEulerRotation:
      return WriteAs<Kind::LocalEulerRotation>(live, t, e);
    case Kind::Rotation:
      return WriteAs<Kind::Rotation>(live, t, e);
    case Kind::LocalRotation:
      return WriteAs<Kind::LocalRotation>(live, t, e);
    case Kind::Value:
      return;
  }
}

// ---------------------------------------------------------------- the pass

// The step of a quick tween: one multiply for its progress, its ease, one write; into its next loop
// when one ends. False (nothing changed) where the full step has more to do: the last loop ends, or
// the target is gone.
template <TweenKind K>
[[gnu::always_inline]] inline bool TweenManager::StepQuick(Live& live, const Timing& timing, float dt) const {
  const float elapsed = live.elapsed + dt;
  float progress = (elapsed - live.loopStart) * live.invDuration;
  Transform* t = nullptr;
  if constexpr (K == Kind::FloatAt) {
    if (const LifeToken* owner = live.data.scalar.target; owner && !owner->target) return false;
  } else {
    Object* written = static_cast<const LifeToken*>(live.out)->target;
    if (!written) return false;
    t = static_cast<Transform*>(written);
  }
  if (progress < 1.f) [[likely]] {
    live.elapsed = elapsed;
    progress = Select((live.flags & Live::kBackwards) != 0, 1.f - progress, progress);
  } else if (!EnterLoop(timing, elapsed, live, progress)) {
    return false;
  }
  WriteAs<K>(live, t, QuickEase(live.ease == Ease::Unset ? defaultEase : live.ease, progress));
  return true;
}

// Steps the run of tweens of kind K from i on; returns where the run ends.
template <TweenKind K>
std::size_t TweenManager::RunSpan(LoopList& l, std::size_t i, std::size_t n, float dt, float unscaledDt) {
  for (; i < n; ++i) {
    if constexpr (K == Kind::FloatAt || K == Kind::LocalRotation || K == Kind::LocalPosition || K == Kind::Scale) {
      i = RunFours(l, K, i, n, dt, unscaledDt);
      if (i >= n) break;
    }
    Live& live = l.live[i];
    if (live.kind != K) break;
    const float step = (live.flags & Live::kUnscaled) ? unscaledDt : dt;
    if ((live.flags & Live::kQuick) && StepQuick<K>(live, l.timings[i], step)) continue;
    if (!(live.flags & Live::kDead)) Advance(l.slots[i], step);  // may grow the list: `live` is not used after it
  }
  return i;
}

bool TweenManager::EnterLoop(const Timing& timing, float elapsed, Live& live, float& progress) {
  const float duration = timing.duration;
  float active = elapsed - timing.delay;
  if (duration <= 0.f) return false;
  float loopsDone = Floor(active / duration);
  if (timing.loops >= 0 && loopsDone >= static_cast<float>(timing.loops)) return false;
  if (timing.loops < 0 && loopsDone >= 2.f) {
    // Endless: keep the clock small (an even number of loops keeps the yoyo direction).
    const float cycle = 2.f * duration;
    const float whole = Floor(active / cycle) * cycle;
    elapsed -= whole;
    active -= whole;
    loopsDone = Floor(active / duration);
  }
  progress = (active - loopsDone * duration) / duration;
  const bool backwards = timing.loopType == LoopType::Yoyo && IsOdd(loopsDone);
  if (backwards) progress = 1.f - progress;
  live.elapsed = elapsed;
  live.flags = backwards ? static_cast<std::uint8_t>(live.flags | Live::kBackwards)
                         : static_cast<std::uint8_t>(live.flags & ~Live::kBackwards);
  live.loopStart = timing.delay + loopsDone * duration;
  live.invDuration = 1.f / duration;
  return true;
}

void TweenManager::RunList(List list, float dt, float unscaledDt) {
  LoopList& l = _lists[list];
  if (l.iterating) return;  // a callback asked for the same loop again
  l.iterating = true;
  const std::size_t n = l.live.size();  // tweens made during the pass wait for the next one
  // Each run of tweens of one kind is stepped by a loop made for that kind, in the list's order.
  for (std::size_t i = 0; i < n;) {
    switch (l.live[i].kind) {
      case Kind::FloatAt:
        i = RunSpan<Kind::FloatAt>(l, i, n, dt, unscaledDt);
        break;
      case Kind::Position:
        i = RunSpan<Kind::Position>(l, i, n, dt, unscaledDt);
        break;
      case Kind::LocalPosition:
        i = RunSpan<Kind::LocalPosition>(l, i, n, dt, unscaledDt);
        break;
      case Kind::Scale:
        i = RunSpan<Kind::Scale>(l, i, n, dt, unscaledDt);
        break;
      case Kind::EulerRotation:
        i = RunSpan<Kind::EulerRotation>(l, i, n, dt, unscaledDt);
        break;
      case Kind::LocalEulerRotation:
        i = RunSpan<Kind::LocalEulerRotation>(l, i, n, dt, unscaledDt);
        break;
      case Kind::Rotation:
        i = RunSpan<Kind::Rotation>(l, i, n, dt, unscaledDt);
        break;
      case Kind::LocalRotation:
        i = RunSpan<Kind::LocalRotation>(l, i, n, dt, unscaledDt);
        break;
      case Kind::Value: {
        const Live& live = l.live[i];
        if (!(live.flags & Live::kDead)) Advance(l.slots[i], (live.flags & Live::kUnscaled) ? unscaledDt : dt);
        ++i;
        break;
      }
    }
  }
  l.iterating = false;
  Compact(list);
}

// ---------------------------------------------------------------- the full step

template <class F>
void TweenManager::RunUser(Record& r, const char* what, F&& f) {
  r.busy = true;
  GuardedLazy([&] { return Describe(r, what); }, f);
  r.busy = false;
}

std::string TweenManager::Describe(const Record& r, const char* what) const {
  std::string out = std::string("tween ") + what;
  if (const Object* t = r.target.Get()) {
    if (auto* c = dynamic_cast<const Component*>(t))
      out += " on " + c->DescribeForLog();
    else if (auto* go = dynamic_cast<const GameObject*>(t))
      out += " on " + go->Path();
  }
  return out;
}

void TweenManager::CaptureStart(Record& r) {
  auto* t = static_cast<Transform*>(r.written.Get());
  Live::Data& data = LiveOf(r).data;
  switch (r.kind) {
    case Kind::FloatAt:
      r.start = Vec4(*r.value, 0.f, 0.f, 0.f);
      data.scalar.from = r.start.x;
      data.scalar.change = r.end.x - r.start.x;
      return;
    case Kind::Position:
      r.start = FromVec3(t->position());
      break;
    case Kind::LocalPosition:
      r.start = FromVec3(t->localPosition());
      break;
    case Kind::Scale:
      r.start = FromVec3(t->localScale());
      break;
    case Kind::Rotation:
      r.startRotation = t->rotation();
      return SetTurn(data.turn, r.startRotation, r.endRotation);
    case Kind::LocalRotation:
      r.startRotation = t->localRotation();
      return SetTurn(data.turn, r.startRotation, r.endRotation);
    case Kind::EulerRotation:
      r.start = FromVec3(t->eulerAngles());
      break;
    case Kind::LocalEulerRotation:
      r.start = FromVec3(t->localEulerAngles());
      break;
    case Kind::Value:
      RunUser(r, "getter", [&] { r.start = Get(r.accessors); });
      return;
  }
  SetVector(data.vector, r.start, r.end);
}

void TweenManager::Apply(Record& r, float eased) {
  if (r.kind == Kind::Value) {
    const Vec4 v = Lerp4(r.start, r.end, eased);
    RunUser(r, "setter", [&] { Set(r.accessors, v); });
    return;
  }
  auto* t = static_cast<Transform*>(r.written.Get());
  if (r.kind != Kind::FloatAt && !t) return;
  // Loop starts and ends turn by the exact slerp; the quick step by the one set up in SetTurn.
  if (r.kind == Kind::Rotation)
    t->SetRotation(SlerpUnclamped(r.startRotation, r.endRotation, eased));
  else if (r.kind == Kind::LocalRotation)
    t->SetLocalRotation(SlerpUnclamped(r.startRotation, r.endRotation, eased));
  else
    Write(LiveOf(r), t, eased);
}

float TweenManager::FinalProgress(const Timing& timing) {
  if (timing.loopType != LoopType::Yoyo || timing.loops < 0) return 1.f;
  return (timing.loops % 2 == 0) ? 0.f : 1.f;
}

void TweenManager::Advance(std::uint32_t slot, float dt) {
  Record& r = At(slot);
  if (r.busy) return;
  if (r.killed) return FinishKilled(slot, r);
  if (TargetGone(r)) return Free(slot);
  const float elapsed = LiveOf(r).elapsed += dt;
  if (!r.started) {
    if (elapsed < TimingOf(r).delay) return;
    r.started = true;
    CaptureStart(r);
    if (r.killed) return FinishKilled(slot, r);
  }
  float progress = 0.f;
  // Looked up again: the getter may have made tweens.
  if (!EnterLoop(TimingOf(r), elapsed, LiveOf(r), progress)) return CompleteNow(slot, r);
  r.inLoop = true;
  Refresh(r);
  Apply(r, QuickEase(r.ease == Ease::Unset ? defaultEase : r.ease, progress));
  if (!r.killed) CallOnUpdate(r);
  if (r.killed) FinishKilled(slot, r);
}

void TweenManager::CallOnUpdate(Record& r) {
  if (!r.hasOnUpdate) return;
  // Moved out while it runs (no allocation), so the callback may replace itself safely.
  std::function<void()> callback = std::move(r.onUpdate);
  r.onUpdate = nullptr;
  RunUser(r, "OnUpdate", callback);
  if (!r.onUpdate) r.onUpdate = std::move(callback);
  r.hasOnUpdate = static_cast<bool>(r.onUpdate);
  Refresh(r);
}

void TweenManager::CompleteNow(std::uint32_t slot, Record& r) {
  if (TargetGone(r)) return Free(slot);
  r.busy = true;  // a Kill from the callbacks below only marks
  Refresh(r);
  if (!r.started) {
    r.started = true;
    CaptureStart(r);
    r.busy = true;
  }
  Apply(r, FinalProgress(TimingOf(r)));
  CallOnUpdate(r);
  r.busy = true;
  if (r.onComplete && !TargetGone(r)) {
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    RunUser(r, "OnComplete", callback);
  }
  r.busy = false;
  Free(slot);
}

void TweenManager::FinishKilled(std::uint32_t slot, Record& r) {
  if (r.completeOnKill) {
    r.killed = false;
    CompleteNow(slot, r);
  } else {
    Free(slot);
  }
}

}  // namespace platform

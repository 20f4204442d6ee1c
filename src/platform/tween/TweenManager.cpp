#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
// Ids are unique for the whole run, so a handle from an earlier engine never matches a new tween.
std::uint64_t g_nextId = 0;

Vec4 Lerp4(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }

// std::floor without the library call, exact for the loop counts a tween reaches.
float Floor(float x) {
  if (!(x > -2147483648.f && x < 2147483647.f)) return std::floor(x);
  const float whole = static_cast<float>(static_cast<std::int32_t>(x));
  return whole > x ? whole - 1.f : whole;
}

// Clamp01 and the eases most tweens use, computed exactly as EaseEvaluate computes them, without
// the calls; the others go to EaseEvaluate.
float Unit(float t) { return t != t ? 0.f : (t < 0.f ? 0.f : (t > 1.f ? 1.f : t)); }
[[gnu::always_inline]] inline float QuickEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return Unit(t);
    case Ease::InQuad:
      t = Unit(t);
      return t * t;
    case Ease::OutQuad: {
      const float u = 1.f - Unit(t);
      return 1.f - u * u;
    }
    case Ease::InOutQuad: {
      t = Unit(t);
      if (t < 0.5f) {
        const float x = 2.f * t;
        return x * x * 0.5f;
      }
      const float x = 2.f - 2.f * t;
      return 1.f - x * x * 0.5f;
    }
    case Ease::InCubic:
      t = Unit(t);
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - Unit(t);
      return 1.f - u * u * u;
    }
    default:
      return EaseEvaluate(ease, t);
  }
}

// fmod(n, 2) == 1 for a whole number n >= 0.
bool IsOdd(float wholeNumber) {
  if (wholeNumber < 16777216.f) return (static_cast<std::int32_t>(wholeNumber) & 1) != 0;
  return std::fmod(wholeNumber, 2.f) == 1.f;
}
Vec4 FromVec3(Vec3 v) { return Vec4(v, 0.f); }
}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
  _systems[0] = engine.AddSystem(FramePhase::Update, "tweens (update)",
                                 [this] { RunList(kUpdateList, Time::deltaTime(), Time::unscaledDeltaTime()); });
  _systems[1] = engine.AddSystem(FramePhase::LateUpdate, "tweens (late)",
                                 [this] { RunList(kLateList, Time::deltaTime(), Time::unscaledDeltaTime()); });
  _systems[2] = engine.AddSystem(FramePhase::Physics, "tweens (fixed)",
                                 [this] { RunList(kFixedList, Time::fixedDeltaTime(), Time::fixedDeltaTime()); });
}

TweenManager::~TweenManager() {
  for (int token : _systems) _engine.RemoveSystem(token);
}

// ---------------------------------------------------------------- records

std::uint32_t TweenManager::Allocate() {
  if (_free.empty()) {
    _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    const std::uint32_t first = _capacity;
    _capacity += kChunkSize;
    _free.reserve(_capacity);
    for (std::uint32_t i = kChunkSize; i-- > 0;) _free.push_back(first + i);
  }
  const std::uint32_t slot = _free.back();
  _free.pop_back();
  ++_active;
  return slot;
}

void TweenManager::Free(std::uint32_t slot) {
  Record& r = At(slot);
  for (int list = 0; list < kListCount; ++list)
    if (r.listed & (1u << list)) ++_lists[list].stale;
  r.id = 0;
  r.value = nullptr;
  r.hasOnUpdate = false;
  r.target.Reset();
  r.owner = nullptr;
  r.getter = nullptr;
  r.setter = nullptr;
  r.onComplete = nullptr;
  r.onUpdate = nullptr;
  r.busy = r.killed = r.completeOnKill = false;
  _free.push_back(slot);
  --_active;
}

TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint64_t id) {
  if (id == 0 || slot >= _capacity) return nullptr;
  Record& r = At(slot);
  return r.id == id ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint64_t id) const {
  if (id == 0 || slot >= _capacity) return nullptr;
  const Record& r = At(slot);
  return r.id == id ? &r : nullptr;
}

Tween TweenManager::Create(Kind kind, Object* target, Vec4 end, float duration) {
  const std::uint32_t slot = Allocate();
  Record& r = At(slot);
  r.id = ++g_nextId;
  r.kind = kind;
  r.target = Ref<Object>(target);
  r.hasTarget = target != nullptr;
  if (auto* c = dynamic_cast<Component*>(target))
    r.owner = c->gameObject();
  else
    r.owner = dynamic_cast<GameObject*>(target);
  r.start = Vec4(0.f);
  r.end = end;
  r.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
  r.delay = 0.f;
  r.elapsed = 0.f;
  r.loops = 1;
  r.ease = Ease::Unset;
  r.loopType = LoopType::Restart;
  r.mode = UpdateMode::Normal;
  r.unscaled = false;
  r.listed = 0;
  r.started = false;
  r.inLoop = false;
  PushEntry(slot, r);
  return Tween(slot, r.id);
}

Tween TweenManager::CreateRotation(Kind kind, Transform* t, Quat end, float duration) {
  Tween handle = Create(kind, t, Vec4(0.f), duration);
  At(handle._slot).endRotation = end;
  return handle;
}

Tween TweenManager::CreateFloatAt(float* value, float end, float duration) {
  Tween handle = Create(Kind::FloatAt, nullptr, Vec4(end, 0.f, 0.f, 0.f), duration);
  At(handle._slot).value = value;
  return handle;
}

Tween TweenManager::CreateValue(Object* target, std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                                Vec4 end, float duration) {
  Tween handle = Create(Kind::Value, target, end, duration);
  Record& r = At(handle._slot);
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  return handle;
}

// ---------------------------------------------------------------- loop lists

TweenManager::List TweenManager::ListOf(UpdateMode mode) {
  switch (mode) {
    case UpdateMode::Late:
      return kLateList;
    case UpdateMode::Fixed:
      return kFixedList;
    case UpdateMode::Manual:
      return kManualList;
    case UpdateMode::Normal:
    case UpdateMode::Unscaled:
      break;
  }
  return kUpdateList;
}

void TweenManager::PushEntry(std::uint32_t slot, Record& r) {
  const List list = ListOf(r.mode);
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << list);
  if (r.listed & bit) return;
  LoopList& l = _lists[list];
  // Drop stale entries before growing, so a loop that never runs (Manual) stays bounded.
  if (!l.iterating && l.entries.size() == l.entries.capacity()) Compact(list);
  l.entries.push_back(Entry{slot, r.id});
  r.listed |= bit;
}

void TweenManager::Compact(List list) {
  _lists[list].stale = 0;
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << list);
  std::erase_if(_lists[list].entries, [&](const Entry& e) {
    Record* r = Find(e.slot, e.id);
    if (!r) return true;
    if (ListOf(r->mode) != list) {
      r->listed &= static_cast<std::uint8_t>(~bit);
      return true;
    }
    return false;
  });
}

void TweenManager::SetMode(std::uint32_t slot, Record& r, UpdateMode mode) {
  if (ListOf(mode) != ListOf(r.mode)) ++_lists[ListOf(r.mode)].stale;
  r.mode = mode;
  PushEntry(slot, r);
}

// Advance for the commonest step, a float in place within a loop: one multiply instead of the
// divisions. False (nothing changed) where Advance has more to do.
[[gnu::always_inline]] inline bool TweenManager::StepInPlace(Record& r, float dt) const {
  const float elapsed = r.elapsed + dt;
  float progress = (elapsed - r.loopStart) * r.invDuration;
  if (!(progress < 1.f)) return false;
  r.elapsed = elapsed;
  progress = r.loopBase + r.loopSign * progress;
  *r.value = r.from + r.change * QuickEase(r.ease == Ease::Unset ? defaultEase : r.ease, progress);
  return true;
}

void TweenManager::RunList(List list, float dt, float unscaledDt) {
  LoopList& l = _lists[list];
  if (l.iterating) return;  // a callback asked for the same loop again
  l.iterating = true;
  const std::size_t n = l.entries.size();  // tweens made during the pass wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    const Entry e = l.entries[i];
    Record* r = Find(e.slot, e.id);
    if (!r || r->busy || ListOf(r->mode) != list) continue;
    const float step = r->unscaled ? unscaledDt : dt;
    if (r->killed)
      FinishKilled(e.slot, *r);
    else if (!QuickStepped(*r) || !StepInPlace(*r, step))
      Advance(e.slot, *r, step);
  }
  l.iterating = false;
  if (l.stale > 0) Compact(list);
}

void TweenManager::ManualUpdate(float dt) {
  if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
  RunList(kManualList, dt, dt);
}

// ---------------------------------------------------------------- stepping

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
  Transform* t = r.kind >= Kind::Value ? nullptr : static_cast<Transform*>(r.target.Get());
  switch (r.kind) {
    case Kind::FloatAt:
      r.start = Vec4(*r.value, 0.f, 0.f, 0.f);
      r.from = r.start.x;
      r.change = r.end.x - r.start.x;
      break;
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
      break;
    case Kind::LocalRotation:
      r.startRotation = t->localRotation();
      break;
    case Kind::EulerRotation:
      r.start = FromVec3(t->eulerAngles());
      break;
    case Kind::LocalEulerRotation:
      r.start = FromVec3(t->localEulerAngles());
      break;
    case Kind::Value:
      RunUser(r, "getter", [&] { r.start = r.getter(); });
      break;
  }
}

void TweenManager::Apply(Record& r, float eased) {
  Transform* t = r.kind >= Kind::Value ? nullptr : static_cast<Transform*>(r.target.Get());
  switch (r.kind) {
    case Kind::FloatAt:
      *r.value = r.from + r.change * eased;
      break;
    case Kind::Position:
      t->SetPosition(Vec3(Lerp4(r.start, r.end, eased)));
      break;
    case Kind::LocalPosition:
      t->SetLocalPosition(Vec3(Lerp4(r.start, r.end, eased)));
      break;
    case Kind::Scale:
      t->SetLocalScale(Vec3(Lerp4(r.start, r.end, eased)));
      break;
    case Kind::Rotation:
      t->SetRotation(SlerpUnclamped(r.startRotation, r.endRotation, eased));
      break;
    case Kind::LocalRotation:
      t->SetLocalRotation(SlerpUnclamped(r.startRotation, r.endRotation, eased));
      break;
    case Kind::EulerRotation:
      t->SetEulerAngles(Vec3(Lerp4(r.start, r.end, eased)));
      break;
    case Kind::LocalEulerRotation:
      t->SetLocalEulerAngles(Vec3(Lerp4(r.start, r.end, eased)));
      break;
    case Kind::Value: {
      const Vec4 v = Lerp4(r.start, r.end, eased);
      RunUser(r, "setter", [&] { r.setter(v); });
      break;
    }
  }
}

float TweenManager::FinalProgress(const Record& r) {
  if (r.loopType != LoopType::Yoyo || r.loops < 0) return 1.f;
  return (r.loops % 2 == 0) ? 0.f : 1.f;
}

void TweenManager::Advance(std::uint32_t slot, Record& r, float dt) {
  if (TargetGone(r)) return Free(slot);
  r.elapsed += dt;
  if (!r.started) {
    if (r.elapsed < r.delay) return;
    r.started = true;
    CaptureStart(r);
    if (r.killed) return FinishKilled(slot, r);
  }
  float active = r.elapsed - r.delay;
  if (r.duration <= 0.f) return CompleteNow(slot, r);
  float loopsDone = Floor(active / r.duration);
  if (r.loops >= 0 && loopsDone >= static_cast<float>(r.loops)) return CompleteNow(slot, r);
  if (r.loops < 0 && loopsDone >= 2.f) {
    // Endless: keep the clock small (an even number of loops keeps the yoyo direction).
    const float cycle = 2.f * r.duration;
    const float whole = Floor(active / cycle) * cycle;
    r.elapsed -= whole;
    active -= whole;
    loopsDone = Floor(active / r.duration);
  }
  float progress = (active - loopsDone * r.duration) / r.duration;
  const bool backwards = r.loopType == LoopType::Yoyo && IsOdd(loopsDone);
  if (backwards) progress = 1.f - progress;
  r.loopBase = backwards ? 1.f : 0.f;
  r.loopSign = backwards ? -1.f : 1.f;
  r.loopStart = r.delay + loopsDone * r.duration;
  r.invDuration = 1.f / r.duration;
  r.inLoop = true;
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
}

void TweenManager::CompleteNow(std::uint32_t slot, Record& r) {
  if (TargetGone(r)) return Free(slot);
  r.busy = true;  // a Kill from the callbacks below only marks
  if (!r.started) {
    r.started = true;
    CaptureStart(r);
    r.busy = true;
  }
  Apply(r, FinalProgress(r));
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

void TweenManager::Kill(std::uint32_t slot, Record& r, bool complete) {
  if (r.busy) {
    r.killed = true;
    r.completeOnKill = r.completeOnKill || complete;
    return;
  }
  if (complete)
    CompleteNow(slot, r);
  else
    Free(slot);
}

// ---------------------------------------------------------------- by target

bool TweenManager::Matches(const Record& r, const Object* target, const GameObject* asObject) const {
  const Object* t = r.target.Get();
  if (!t) return false;
  return t == target || (asObject && r.owner == asObject);
}

int TweenManager::KillAll(Object* target, bool complete) {
  if (!target) return 0;
  const auto* asObject = dynamic_cast<const GameObject*>(target);
  int killed = 0;
  for (std::uint32_t slot = 0; slot < _capacity; ++slot) {
    Record& r = At(slot);
    if (r.id == 0 || r.killed || !Matches(r, target, asObject)) continue;
    Kill(slot, r, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::CountOn(Object* target) const {
  if (!target) return 0;
  const auto* asObject = dynamic_cast<const GameObject*>(target);
  int count = 0;
  for (std::uint32_t slot = 0; slot < _capacity; ++slot) {
    const Record& r = At(slot);
    if (r.id != 0 && !r.killed && Matches(r, target, asObject)) ++count;
  }
  return count;
}

void TweenManager::Clear() {
  for (std::uint32_t slot = 0; slot < _capacity; ++slot) {
    Record& r = At(slot);
    if (r.id != 0 && !r.killed) Kill(slot, r, false);
  }
}

}  // namespace platform

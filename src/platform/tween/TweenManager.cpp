/*
 * Keeps each tween in a numbered slot, paired with a compact entry in the loop list for its update
 * mode. PushLive adds that entry to three parallel vectors; a record's list and index lead to it,
 * and the slots vector leads back. Three engine systems run the update, late and fixed lists,
 * ManualUpdate the manual one. Removing a tween frees its slot at once but may leave a dead entry
 * behind, which Compact drops later.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
// Ids are unique for the whole run, so a handle from an earlier engine never matches a new tween.
std::uint64_t g_nextId = 0;

// As the largest size_t it loses every std::min against a real index, so the first entry marked
// dead sets firstDead without a special case.
constexpr std::size_t kNoDead = static_cast<std::size_t>(-1);
}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
  for (LoopList& l : _lists) l.firstDead = kNoDead;
  _systems[0] = engine.AddSystem(FramePhase::Update, "tweens (update)",
                                 [this] { RunList(kUpdateList, Time::deltaTime(), Time::unscaledDeltaTime()); });
  _systems[1] = engine.AddSystem(FramePhase::LateUpdate, "tweens (late)",
                                 [this] { RunList(kLateList, Time::deltaTime(), Time::unscaledDeltaTime()); });
  _systems[2] = engine.AddSystem(FramePhase::Physics, "tweens (fixed)",
                                 [this] { RunList(kFixedList, Time::fixedDeltaTime(), Time::fixedDeltaTime()); });
}

TweenManager::~TweenManager() {
  // The systems' lambdas hold this, so they must not outlive the manager.
  for (int token : _systems) _engine.RemoveSystem(token);
}

// ---------------------------------------------------------------- records

std::uint32_t TweenManager::Allocate() {
  if (_free.empty()) {
    _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    const std::uint32_t first = _capacity;
    _capacity += kChunkSize;
    // Reserving the full capacity means Free's push_back never has to grow the vector. Slots are
    // pushed from high to low because they are taken from the back: with a chunk of 4, _free
    // becomes 3, 2, 1, 0 and slot 0 goes first.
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
  MarkDead(r.list, r.index);
  // With id 0, Find turns old handles away while the slot is free; a later tween in it gets a new
  // id, so they still fail.
  r.id = 0;
  r.value = nullptr;
  r.hasOnUpdate = false;
  r.target.Reset();
  r.written.Reset();
  r.owner = nullptr;
  r.accessors = std::monostate{};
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
  BindTarget(r, target);
  // Kinds below Value write through this reference. SetTarget later changes only target, so the
  // tween goes on writing the same transform.
  if (kind < Kind::Value) r.written = r.target;
  r.start = Vec4(0.f);
  r.end = end;
  r.ease = Ease::Unset;
  r.mode = UpdateMode::Normal;
  r.started = false;
  r.inLoop = false;
  Live live;
  live.kind = kind;
  live.out = r.written.Token();
  Timing timing;
  timing.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
  PushLive(slot, r, live, timing);
  return Tween(slot, r.id);
}

Tween TweenManager::CreateRotation(Kind kind, Transform* t, Quat end, float duration) {
  Tween handle = Create(kind, t, Vec4(0.f), duration);
  At(handle._slot).endRotation = end;
  return handle;
}

Tween TweenManager::CreateFloatAt(float* value, float end, float duration) {
  Tween handle = Create(Kind::FloatAt, nullptr, Vec4(end, 0.f, 0.f, 0.f), duration);
  Record& r = At(handle._slot);
  r.value = value;
  LiveOf(r).out = value;
  return handle;
}

Tween TweenManager::CreateValue(AnyAccessors accessors, Vec4 end, float duration) {
  Tween handle = Create(Kind::Value, nullptr, end, duration);
  At(handle._slot).accessors = std::move(accessors);
  return handle;
}

// ---------------------------------------------------------------- settings

void TweenManager::Refresh(Record& r) {
  // Worked out afresh from the record, so this has to run after a change to any of these fields. A
  // busy or killed tween loses kQuick, and a group of four stops at its entry.
  bool quick = r.inLoop && r.started && !r.hasOnUpdate && !r.killed && !r.busy && r.kind != Kind::Value;
  // A transform tween tied to another object than its transform checks both the full way.
  if (r.kind < Kind::Value) quick = quick && r.target.Token() == r.written.Token();
  Live& live = LiveOf(r);
  live.flags = quick ? static_cast<std::uint8_t>(live.flags | Live::kQuick)
                     : static_cast<std::uint8_t>(live.flags & ~Live::kQuick);
}

void TweenManager::BindTarget(Record& r, Object* target) {
  r.target = Ref<Object>(target);
  r.hasTarget = target != nullptr;
  if (auto* c = dynamic_cast<Component*>(target))
    r.owner = c->gameObject();
  else
    r.owner = dynamic_cast<GameObject*>(target);
}

void TweenManager::SetTarget(Record& r, Object* target) {
  BindTarget(r, target);
  // The quick float step reads the list entry, not the record, so the entry needs its own copy of
  // the token.
  if (r.kind == Kind::FloatAt) LiveOf(r).data.scalar.target = r.target.Token();
  Refresh(r);
}

void TweenManager::SetMode(Record& r, UpdateMode mode, bool unscaled) {
  r.mode = mode;
  Live live = LiveOf(r);
  live.flags = unscaled ? static_cast<std::uint8_t>(live.flags | Live::kUnscaled)
                        : static_cast<std::uint8_t>(live.flags & ~Live::kUnscaled);
  const List list = ListOf(mode);
  // Normal and Unscaled share the update list, so a switch between them changes only the flag and
  // keeps the tween's place.
  if (list == r.list) {
    LiveOf(r) = live;
    return;
  }
  const std::uint32_t slot = _lists[r.list].slots[r.index];
  const Timing timing = TimingOf(r);
  // Must come before PushLive, which overwrites r.list and r.index. It may pop the entry or
  // replace its flags, hence the copies taken above.
  MarkDead(r.list, r.index);
  PushLive(slot, r, live, timing);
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

void TweenManager::PushLive(std::uint32_t slot, Record& r, const Live& live, const Timing& timing) {
  const List list = ListOf(r.mode);
  LoopList& l = _lists[list];
  // Drop marked records before growing, so a loop that never runs (Manual) stays bounded.
  if (!l.iterating && l.dead > 0 && l.live.size() == l.live.capacity()) Compact(list);
  r.list = list;
  r.index = static_cast<std::uint32_t>(l.live.size());
  l.live.push_back(live);
  l.timings.push_back(timing);
  l.slots.push_back(slot);
}

void TweenManager::MarkDead(List list, std::uint32_t index) {
  LoopList& l = _lists[list];
  if (!l.iterating && index + 1 == l.live.size()) {
    l.live.pop_back();
    l.timings.pop_back();
    l.slots.pop_back();
    return;
  }
  // Assigned rather than OR-ed in, so kQuick is cleared too and no quick step takes the entry.
  l.live[index].flags = Live::kDead;
  ++l.dead;
  l.firstDead = std::min<std::size_t>(l.firstDead, index);
}

// Keeps the order of the records that stay.
void TweenManager::Compact(List list) {
  LoopList& l = _lists[list];
  if (l.dead == 0) return;
  // Entries before firstDead are already in place. With slots 5, 7, 9, 11 and entry 1 dead, kept
  // starts at 1, entry 2 moves to 1, entry 3 to 2, and the size becomes 3.
  std::size_t kept = std::min(l.firstDead, l.live.size());
  for (std::size_t i = kept; i < l.live.size(); ++i) {
    if (l.live[i].flags & Live::kDead) continue;
    l.live[kept] = l.live[i];
    l.timings[kept] = l.timings[i];
    l.slots[kept] = l.slots[i];
    // The record must follow its entry, or a later MarkDead would hit another tween's.
    At(l.slots[kept]).index = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  l.live.resize(kept);
  l.timings.resize(kept);
  l.slots.resize(kept);
  l.dead = 0;
  l.firstDead = kNoDead;
}

void TweenManager::ManualUpdate(float dt) {
  // A NaN, infinite or negative step counts as 0, and the list still runs.
  if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
  RunList(kManualList, dt, dt);
}

// ---------------------------------------------------------------- kills

void TweenManager::Kill(std::uint32_t slot, Record& r, bool complete) {
  // Free would clear the callbacks and accessors of a tween that is still busy, so it is only
  // marked. A request to complete sticks: a later kill without it does not take it back.
  if (r.busy) {
    r.killed = true;
    r.completeOnKill = r.completeOnKill || complete;
    Refresh(r);
    return;
  }
  if (complete)
    CompleteNow(slot, r);
  else
    Free(slot);
}

bool TweenManager::Matches(const Record& r, const Object* target, const GameObject* asObject) const {
  const Object* t = r.target.Get();
  // owner is a bare pointer, so it is compared only while the target is alive. When a GameObject
  // is asked for, tweens on its components match too.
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
    // Nothing is completed here, and busy tweens are only marked, so they still hold their slots
    // afterwards.
    if (r.id != 0 && !r.killed) Kill(slot, r, false);
  }
}

}  // namespace platform

/*
 * Turns queued pointer and key events into per-frame touches and key lists. Push and PushKey only
 * append to the queue; Step ages last frame's state, runs the feeders so they can add events, then
 * applies the queue in order. It stops at the first event that would hide a change already made
 * this frame, and that event and those behind it wait for the next step. Quick taps are thus
 * spread over frames instead of being lost.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "platform/camera/Screen.h"
#include "platform/core/Guard.h"

namespace platform {
namespace {
bool Has(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
  _systemToken = engine.AddSystem(FramePhase::Input, "InputSystem", [this] { Step(); });
}

InputSystem::~InputSystem() { _engine.RemoveSystem(_systemToken); }

void InputSystem::Push(const PointerEvent& event) { _queue.push_back(Queued{false, event, 0, false}); }

void InputSystem::PushKey(int keyCode, bool down) { _queue.push_back(Queued{true, {}, keyCode, down}); }

int InputSystem::AddFeeder(std::function<void()> feed) {
  const int token = _nextFeederToken++;
  _feeders.push_back({token, std::move(feed)});
  return token;
}

void InputSystem::RemoveFeeder(int token) {
  // Only empties the entry, because the call may come from a feeder while Step walks the list;
  // Step erases empty entries after its loop.
  for (auto& f : _feeders)
    if (f.token == token) f.feed = nullptr;
}

Vec2 InputSystem::screenSize() const {
  return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void InputSystem::SetScreenSize(Vec2 size) {
  if (size.x > 0.f && size.y > 0.f) Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* InputSystem::Find(int fingerId) { return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId)); }

bool InputSystem::GetKey(int keyCode) const { return Has(_keysHeld, keyCode); }
bool InputSystem::GetKeyDown(int keyCode) const { return Has(_keysDown, keyCode); }
bool InputSystem::GetKeyUp(int keyCode) const { return Has(_keysUp, keyCode); }

bool InputSystem::GetMouseButton(int button) const {
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  return t && !t->released();
}
bool InputSystem::GetMouseButtonDown(int button) const {
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  return t && t->phase == TouchPhase::Began;
}
bool InputSystem::GetMouseButtonUp(int button) const {
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  // True for one frame only, since the next Step drops released touches.
  return t && t->released();
}

void InputSystem::Step() {
  // Last frame's releases are gone; everything else starts the frame at rest.
  std::erase_if(_touches, [](const Touch& t) { return t.released(); });
  for (Touch& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.f);
  }
  // Only the one-frame lists are cleared; _keysHeld lasts until the key's release.
  _keysDown.clear();
  _keysUp.clear();

  // The size is read on each pass, so a feeder added by another one already runs in this step.
  for (std::size_t i = 0; i < _feeders.size(); ++i) {
    if (!_feeders[i].feed) continue;
    auto feed = _feeders[i].feed;  // a feeder may add or remove feeders
    Guarded("input feeder", feed);
  }
  std::erase_if(_feeders, [](const Feeder& f) { return !f.feed; });

  while (_head < _queue.size() && Apply(_queue[_head])) ++_head;
  if (_head == _queue.size()) {
    _queue.clear();  // keeps its memory
    _head = 0;
  } else if (_head > 0) {
    // Drops the applied events and keeps the waiting ones in front of whatever is pushed next.
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(_head));
    _head = 0;
  }
}

// False means the event must wait for the next step. With Down, Move and Up of one finger queued
// together, the first step reports Began, the second Moved (if the position differs) and the third
// Ended.
bool InputSystem::Apply(const Queued& e) { return e.isKey ? ApplyKey(e.key, e.down) : ApplyPointer(e.pointer); }

bool InputSystem::ApplyPointer(const PointerEvent& e) {
  // A finger that came down beyond the touch limit stays ignored until it lifts, even if a slot
  // becomes free meanwhile. Forgetting it then lets its next press count.
  if (auto ignored = _ignoredFingers.find(e.id); ignored != _ignoredFingers.end()) {
    if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) _ignoredFingers.erase(ignored);
    return true;
  }
  Touch* t = Find(e.id);
  switch (e.phase) {
    case PointerPhase::Down:
      if (t && t->released()) return false;  // the same finger again: next frame
      if (t) {
        Log::Warning("Input: pointer " + std::to_string(e.id) + " went down while already down; ignored");
        return true;
      }
      if (_touches.size() >= MaxTouches) {
        _ignoredFingers.insert(e.id);
        return true;
      }
      _touches.push_back(Touch{e.id, e.position, Vec2(0.f), e.position, TouchPhase::Began, 1});
      break;
    case PointerPhase::Move:
      if (!t || t->released()) break;  // hover: only the mouse position follows
      // Waits so that the touch shows Began at its press position for a whole frame.
      if (t->phase == TouchPhase::Began) return false;
      if (e.position != t->position) {
        // Several moves in one frame add up: going from x 10 to 14 and then to 20 gives a delta of
        // 4 + 6 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
      }
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (!t || t->released()) break;
      // Waits until the frame that showed Began or Moved is over, since the release would
      // overwrite that phase.
      if (t->phase != TouchPhase::Stationary) return false;
      t->deltaPosition = e.position - t->position;
      t->position = e.position;
      t->phase = e.phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      break;
  }
  // Hovering moves reach this line too, while events that wait or are ignored return earlier and
  // leave the mouse position alone.
  if (e.id == 0) _mousePosition = e.position;
  return true;
}

bool InputSystem::ApplyKey(int key, bool down) {
  if (down) {
    // A key released in this frame can go down again only in the next one, so both changes are
    // seen.
    if (Has(_keysUp, key)) return false;
    if (Has(_keysHeld, key)) return true;  // auto-repeat
    _keysHeld.push_back(key);
    _keysDown.push_back(key);
  } else {
    // The release of a quick tap waits in the same way: GetKeyDown is true in one frame and
    // GetKeyUp in the next.
    if (Has(_keysDown, key)) return false;
    // A release without a known press is consumed without effect.
    if (!Has(_keysHeld, key)) return true;
    std::erase(_keysHeld, key);
    _keysUp.push_back(key);
  }
  return true;
}

}  // namespace platform

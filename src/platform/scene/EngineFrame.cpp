/*
 * Drives one frame: systems run by phase, behaviours get their callbacks in creation order, and
 * queued destroys and scene loads follow at the end. A registered behaviour waits in _pending
 * until MergePending gives it a slot, and then in _toStart until RunStarts calls its Start. The
 * update passes skip it until then. Released behaviours leave null holes in the lists, so each
 * pass checks for null and CompactBehaviours renumbers the slots once the frame's callbacks are
 * over.
 */
#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/ScratchVector.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "platform/time/Time.h"

namespace platform {

int Engine::AddSystem(FramePhase phase, std::string name, std::function<void()> tick) {
  int token = _nextSystemToken++;
  _systems.push_back(std::make_unique<System>(System{token, phase, std::move(name), std::move(tick)}));
  return token;
}

// Only marks the system, because a tick may remove itself and erasing would destroy the function
// that is running. Frame erases marked systems at its end; an unknown token changes nothing.
void Engine::RemoveSystem(int token) {
  for (auto& s : _systems)
    if (s->token == token) s->removed = true;
}

void Engine::RunPhase(FramePhase phase) {
  // The size is read again on each turn, so a system added by a tick for this same phase still
  // runs in this pass.
  for (std::size_t i = 0; i < _systems.size(); ++i) {
    System* s = _systems[i].get();
    if (s->phase != phase || s->removed) continue;
    Guarded(s->name, s->tick);
  }
}

template <class F>
void Engine::ForEachBehaviour(CallbackListIndex list, F&& f) {
  const std::vector<Behaviour*>& members = _callbackLists[list].members;
  const std::size_t n = members.size();  // behaviours merged during the pass wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = members[i];
    // Holes, behaviours still waiting for Start, disabled ones and those already marked for
    // destruction get no frame callbacks.
    if (!b || !b->_started || !b->_enabledCalled || b->_destroyRequested || b->gameObject()->_destroyRequested)
      continue;
    GuardedLazy([b] { return b->DescribeForLog(); }, [&] { f(b); });
  }
}

void Engine::MergePending() {
  static constexpr std::uint8_t kListBits[kCallbackListCount] = {kFixedUpdateCallback, kUpdateCallback,
                                                                 kLateUpdateCallback};
  for (Behaviour* b : _pending) {
    // The slot must be set before QueueStart, which turns away behaviours whose slot is negative.
    b->_slot = static_cast<int>(_behaviours.size());
    _behaviours.push_back(b);
    if (b->_enabledCalled) QueueStart(b);
    for (int list = 0; list < kCallbackListCount; ++list) {
      if (!(b->_callbacks & kListBits[list])) continue;
      auto& members = _callbackLists[list].members;
      b->_callbackSlots[list] = static_cast<int>(members.size());
      members.push_back(b);
    }
  }
  _pending.clear();
}

// Behaviours that are merged, awake and enabled but not started, ordered by creation. One enabled
// while the Starts run starts in the same pass when it comes after the one starting.
void Engine::QueueStart(Behaviour* b) {
  if (b->_started || b->_startQueued || b->_slot < 0) return;
  b->_startQueued = true;
  if (_startingSlot < 0) {
    _toStart.push_back(b);
  } else if (b->_slot > _startingSlot) {
    // Walks back from the end to keep the slots sorted, never passing the entry that is starting.
    // With slots 2, 5, 9 and slot 5 starting, a behaviour in slot 7 goes in before 9 and starts in
    // this pass; one in slot 3 goes to _startLater.
    std::size_t at = _toStart.size();
    while (at > _startingIndex + 1 && (!_toStart[at - 1] || _toStart[at - 1]->_slot > b->_slot)) --at;
    _toStart.insert(_toStart.begin() + static_cast<std::ptrdiff_t>(at), b);
  } else {
    _startLater.push_back(b);
  }
}

void Engine::RunStarts() {
  // A behaviour starts the first frame it is awake and enabled; disabled ones are queued again
  // when they are enabled.
  std::erase(_toStart, nullptr);  // released while they waited
  if (_toStart.empty()) return;
  // Behaviours enabled between passes were appended in the order of enabling, so creation order
  // has to be restored by slot.
  std::sort(_toStart.begin(), _toStart.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->_slot < b->_slot; });
  // Indexed, with the size read on each turn, because a Start that enables another behaviour can
  // insert into _toStart.
  for (std::size_t i = 0; i < _toStart.size(); ++i) {
    Behaviour* b = _toStart[i];
    if (!b) continue;
    // Cleared even when the behaviour is then skipped, so that enabling it later can queue it
    // again.
    b->_startQueued = false;
    if (b->_started || !b->_enabledCalled || b->_destroyRequested || b->gameObject()->_destroyRequested) continue;
    // Set before the call, so a Start that disables and enables its own behaviour does not queue
    // it a second time.
    b->_started = true;
    _startingIndex = i;
    _startingSlot = b->_slot;
    GuardedLazy([b] { return b->DescribeForLog() + " Start"; }, [b] { b->Start(); });
  }
  _startingSlot = -1;
  _toStart.clear();
  // Behaviours that came too late for this pass become the queue of the next one.
  _toStart.swap(_startLater);
}

void Engine::ProcessDestroys() {
  if (!_delayed.empty()) {
    const float now = Time::time();
    for (auto& d : _delayed) {
      if (d.target && d.due <= now) {
        Destroy(d.target.Get());
        // An emptied target marks the entry for the erase below, which also drops entries whose
        // target died before its time came.
        d.target.Reset();
      }
    }
    std::erase_if(_delayed, [](const DelayedDestroy& d) { return !d.target; });
  }
  // Destroying an object can queue more destroys; they go into a new batch and are handled in this
  // same frame.
  while (!_destroyQueue.empty()) {
    // Swapped with a borrowed list, so both keep their storage for the next frames.
    ScratchVector<Ref<Object>> queue;
    queue->swap(_destroyQueue);
    for (auto& target : *queue) {
      Object* o = target.Get();
      // The target may be gone already, for example when its parent was destroyed earlier in the
      // batch.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyObjectNow(go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    }
  }
}

void Engine::CompactBehaviours() {
  for (int list = 0; list < kCallbackListCount; ++list) {
    CallbackList& l = _callbackLists[list];
    if (l.holes == 0) continue;
    std::erase(l.members, nullptr);
    for (std::size_t i = 0; i < l.members.size(); ++i) l.members[i]->_callbackSlots[list] = static_cast<int>(i);
    l.holes = 0;
  }
  if (_holes == 0) return;
  std::erase(_behaviours, nullptr);
  // Erasing keeps the order, so slots still follow creation: with A, a hole and B, the slot of B
  // goes from 2 to 1.
  for (std::size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_slot = static_cast<int>(i);
  _holes = 0;
}

void Engine::QueueSceneLoad(std::unique_ptr<SceneLoading> load, bool async) {
  if (async) {
    _asyncLoads.push_back(std::move(load));
  } else if (_inFrame) {
    // One slot only: a second load queued in the same frame replaces the first, which never runs.
    _sceneLoad = std::move(load);
  } else {
    load->RunToCompletion(*this);
  }
}

void Engine::ProcessSceneLoads() {
  if (_sceneLoad) {
    auto load = std::move(_sceneLoad);
    load->RunToCompletion(*this);
  }
  // A Step may append further loads, so the loop goes by index; finished loads are emptied here
  // and erased after the loop.
  for (std::size_t i = 0; i < _asyncLoads.size(); ++i) {
    if (_asyncLoads[i]->Step(*this)) _asyncLoads[i].reset();
  }
  std::erase(_asyncLoads, nullptr);
}

void Engine::Frame(float unscaledDeltaTime) {
  _inFrame = true;
  Time::BeginFrame(unscaledDeltaTime);
  RunPhase(FramePhase::Input);
  MergePending();
  RunStarts();
  const int steps = Time::FixedStepsThisFrame();
  // With two steps due, FixedUpdate and both physics phases run twice, interleaved; with none they
  // are skipped.
  for (int i = 0; i < steps; ++i) {
    Time::EnterFixedStep();
    ForEachBehaviour(kFixedUpdateList, [](Behaviour* b) { b->FixedUpdate(); });
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::AfterPhysics);
    Time::ExitFixedStep();
  }
  ForEachBehaviour(kUpdateList, [](Behaviour* b) { b->Update(); });
  _routines.ResumeFrame();
  RunPhase(FramePhase::Update);
  ForEachBehaviour(kLateUpdateList, [](Behaviour* b) { b->LateUpdate(); });
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Render);
  _routines.ResumeEndOfFrame();
  RunPhase(FramePhase::EndOfFrame);
  ProcessDestroys();
  // Cleared before the loads run, so that a load requested by a callback during them runs at once
  // instead of waiting in _sceneLoad.
  _inFrame = false;
  ProcessSceneLoads();
  if (ObjectPool* pool = FindService<ObjectPool>()) pool->TopUp();
  CompactBehaviours();
  std::erase_if(_systems, [](const std::unique_ptr<System>& s) { return s->removed; });
  Prefs::Flush();
}

void Engine::SetApplicationPause(bool paused) {
  const std::size_t n = _behaviours.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = _behaviours[i];
    // The enabled state is not asked, so a disabled behaviour that is awake is told too.
    if (!b || !b->_awoken || !b->gameObject()->activeInHierarchy()) continue;
    GuardedLazy([b] { return b->DescribeForLog() + " OnApplicationPause"; }, [&] { b->OnApplicationPause(paused); });
  }
  Prefs::Flush();
}

}  // namespace platform

/*
 * Plays a built animator: it switches states, keeps parameter values and advances time. For each
 * layer, Step moves the time on, fires the events and clip ends passed on the way and then checks
 * transitions; after the layers it writes one combined pose. Callbacks may switch states or
 * destroy the animator in the middle of a step, so the code around them watches a weak self
 * reference and the layer's serial. Public calls that need the runtime tables build them first
 * through EnsureBuilt.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {
// A long hitch on a short looping clip fires at most this many loop ends in one step.
constexpr int kMaxLoopsPerStep = 100;
}  // namespace

// ---------------------------------------------------------------- playing

void Animator::Enter(int layer, int state, float normalizedTime) {
  // Expects a built animator and valid indexes, which the callers check.
  LayerState& rt = _runtime[static_cast<std::size_t>(layer)];
  const AnimationClip& clip = _layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].clip;
  rt.state = state;
  // Entering a clip of 2 seconds at 0.5 starts at 1 second. A time that isn't finite starts at 0,
  // and a negative length counts as 0.
  rt.time = std::isfinite(normalizedTime) ? static_cast<double>(normalizedTime) * std::max(clip.length, 0.f) : 0.0;
  rt.entered = true;
  // Goes up even when the same state is entered again, so a restart from a callback is noticed
  // although the state index is equal.
  ++rt.serial;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  EnsureBuilt();
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning(DescribeForLog() + ": no layer " + std::to_string(layer) + " to play '" + std::string(state) + "'");
    return;
  }
  const int index = FindState(_layers[static_cast<std::size_t>(layer)], StringToHash(state));
  if (index < 0) {
    Log::Warning(DescribeForLog() + ": no state '" + std::string(state) + "' in layer " + std::to_string(layer));
    return;
  }
  Enter(layer, index, normalizedTime);
}

// Does the work of Play for a hash computed ahead, but ignores a bad layer without a warning.
void Animator::PlayHash(int stateHash, int layer, float normalizedTime) {
  EnsureBuilt();
  if (layer < 0 || layer >= layerCount()) return;
  const int index = FindState(_layers[static_cast<std::size_t>(layer)], stateHash);
  if (index < 0) {
    Log::Warning(DescribeForLog() + ": no state with id " + std::to_string(stateHash));
    return;
  }
  Enter(layer, index, normalizedTime);
}

bool Animator::PlayIfNotCurrent(std::string_view state, int layer) {
  EnsureBuilt();  // the runtime state below exists only once built
  if (IsInState(state, layer)) return false;
  // Play reports nothing, so success is read from the state index changing. An unknown state
  // leaves it as it was and gives false.
  const int before = layer >= 0 && layer < layerCount() ? _runtime[static_cast<std::size_t>(layer)].state : -1;
  Play(state, layer, 0.f);
  return layer >= 0 && layer < layerCount() && _runtime[static_cast<std::size_t>(layer)].state != before;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
  if (!_built || layer < 0 || layer >= layerCount()) {
    // Not built yet: the default state is what will play.
    if (layer < 0 || layer >= layerCount()) return {};
    const AnimatorLayer& l = _layers[static_cast<std::size_t>(layer)];
    if (!l.defaultState.empty()) return l.defaultState;
    return l.states.empty() ? std::string_view() : std::string_view(l.states.front().name);
  }
  const int state = _runtime[static_cast<std::size_t>(layer)].state;
  if (state < 0) return {};
  // The view points into the layer data and is valid only as long as that name is neither changed
  // nor moved.
  return _layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  const std::string_view current = GetCurrentStateName(layer);
  return !current.empty() && current == state;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
  if (!_built || layer < 0 || layer >= layerCount()) return 0.f;
  const LayerState& rt = _runtime[static_cast<std::size_t>(layer)];
  if (rt.state < 0) return 0.f;
  const float length = _layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(rt.state)].clip.length;
  // Three seconds into a 2 second clip gives 1.5. A clip without length counts as finished and
  // gives 1.
  return length > 0.f ? static_cast<float>(rt.time / length) : 1.f;
}

// ---------------------------------------------------------------- parameters

Animator::Value* Animator::FindValue(int hash, const char* what) {
  // The returned pointer leads into _values, so it must not be kept across a rebuild. A null
  // `what` makes the lookup silent, as HasParameter needs.
  EnsureBuilt();
  for (Value& v : _values)
    if (v.hash == hash) return &v;
  if (what)
    Log::Warning(DescribeForLog() + ": " + what + ": parameter does not exist (id " + std::to_string(hash) + ")");
  return nullptr;
}

bool Animator::HasParameter(std::string_view name) { return FindValue(StringToHash(name), nullptr) != nullptr; }

void Animator::SetFloat(int id, float value) {
  // Writes the float slot whatever the declared type is. Conditions read the slot of the declared
  // type, so use the setter that matches it.
  if (Value* v = FindValue(id, "SetFloat")) v->f = value;
}
void Animator::SetInteger(int id, int value) {
  if (Value* v = FindValue(id, "SetInteger")) v->i = value;
}
void Animator::SetBool(int id, bool value) {
  if (Value* v = FindValue(id, "SetBool")) v->b = value;
}
void Animator::SetTrigger(int id) {
  // Triggers share the bool slot and stay set until a transition that tests them is taken or
  // ResetTrigger is called.
  if (Value* v = FindValue(id, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
  if (Value* v = FindValue(id, "ResetTrigger")) v->b = false;
}
float Animator::GetFloat(int id) {
  Value* v = FindValue(id, "GetFloat");
  return v ? v->f : 0.f;
}
int Animator::GetInteger(int id) {
  Value* v = FindValue(id, "GetInteger");
  return v ? v->i : 0;
}
bool Animator::GetBool(int id) {
  Value* v = FindValue(id, "GetBool");
  return v && v->b;
}

// ---------------------------------------------------------------- stepping

void Animator::Step(float dt) {
  Ref<Animator> self(this);
  EnsureBuilt();
  // Such a step counts as zero time: events at the entry time still fire and transitions are still
  // checked.
  if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
  for (int layer = 0; layer < layerCount(); ++layer) {
    LayerState& rt = _runtime[static_cast<std::size_t>(layer)];
    if (rt.state < 0) continue;
    const AnimatorState& state = _layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(rt.state)];
    const double from = rt.time;
    rt.time += static_cast<double>(dt) * speed * state.speed;
    // Read and cleared before any callback runs. Clearing it afterwards would wipe the flag of a
    // state entered by a callback, and that state would lose the events at its start.
    const bool inclusive = rt.entered;
    rt.entered = false;
    if (!FireCrossings(layer, from, rt.time, inclusive)) {
      if (!self) return;  // destroyed by a callback
      // The new state keeps its entry time until the next step, and its transitions wait until
      // then too; its pose is still written below.
      continue;           // a callback played another state
    }
    CheckTransitions(layer);
  }
  WritePose();
}

bool Animator::RunEvent(int layer, std::uint32_t serial, CallbackList<>& calls) {
  Ref<Animator> self(this);
  calls.Invoke();
  // The self test must come first, since _runtime is gone once the animator is destroyed.
  return self && _runtime[static_cast<std::size_t>(layer)].serial == serial;
}

bool Animator::RunEnd(int layer, std::uint32_t serial, AnimatorState& state) {
  Ref<Animator> self(this);
  state.onEnd.Invoke();
  // onEnd may have destroyed the animator, and clipEnded with it. If it merely switched the state,
  // clipEnded still runs with the name of the state that ended.
  if (!self) return false;
  clipEnded.Invoke(state.name);
  return self && _runtime[static_cast<std::size_t>(layer)].serial == serial;
}

bool Animator::FireCrossings(int layer, double from, double to, bool inclusiveStart) {
  const std::uint32_t serial = _runtime[static_cast<std::size_t>(layer)].serial;
  AnimatorState& state = _layers[static_cast<std::size_t>(layer)]
                             .states[static_cast<std::size_t>(_runtime[static_cast<std::size_t>(layer)].state)];
  AnimationClip& clip = state.clip;
  const double length = std::max(0.f, clip.length);
  // The span leaves out its start and includes its end, so an event at 0.2 fires in the step from
  // 0.1 to 0.2 and not again from 0.2 to 0.3. The first step after entering includes the start, so
  // an event at 0 isn't lost.
  auto passed = [&](double t, bool atStart) { return (atStart && inclusiveStart ? from <= t : from < t) && t <= to; };

  // A looping clip without length is handled here as well, which avoids a division by zero; its
  // end fires on the first step after it is entered at 0.
  if (!clip.loop || length <= 0.0) {
    for (AnimationEvent& e : clip.events)
      if (passed(e.time, true) && !RunEvent(layer, serial, e.calls)) return false;
    if (passed(length, true) && !RunEnd(layer, serial, state)) return false;
    return true;
  }
  // With a length of 2, a step from 1.5 to 4.5 visits cycles 0 to 2 and fires the ends at 2 and 4;
  // an event at 0.5 fires at 2.5 and 4.5.
  const double firstCycle = std::floor(from / length);
  // Crossings beyond the cap are dropped and not delivered later, because the next step begins at
  // the full advanced time.
  const double lastCycle = std::min(std::floor(to / length), firstCycle + kMaxLoopsPerStep);
  for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    const double base = cycle * length;
    for (AnimationEvent& e : clip.events)
      if (passed(base + e.time, cycle == firstCycle) && !RunEvent(layer, serial, e.calls)) return false;
    // Runs after the cycle's events, so an event placed exactly at the clip's length comes before
    // the end, and one at 0 of the next cycle comes after it.
    if (passed(base + length, false) && !RunEnd(layer, serial, state)) return false;
  }
  return true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    // A condition on an unknown parameter blocks its transition for good, even with IfNot or
    // NotEqual.
    if (c.parameterIndex < 0) return false;
    const Value& v = _values[static_cast<std::size_t>(c.parameterIndex)];
    // Ints are compared as floats, which is exact up to 16777216; 16777217 would compare equal to
    // it.
    const float number = v.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = number == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = number != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransition(int layer, std::vector<AnimatorTransition>& list, bool anyState) {
  LayerState& rt = _runtime[static_cast<std::size_t>(layer)];
  for (AnimatorTransition& t : list) {
    // The check on the current state keeps a lasting any-state condition from restarting that
    // state on every step. A state's own transition may lead back to itself.
    if (t.toIndex < 0 || (anyState && t.toIndex == rt.state)) continue;
    // Without a condition or an exit time the transition would be taken at once on every check.
    if (t.conditions.empty() && !t.hasExitTime) continue;
    if (t.hasExitTime) {
      // Same test as the clip end, in double, so an exit time of 1 never runs before the end event.
      const double length = std::max(
          0.f, _layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(rt.state)].clip.length);
      // An exit time of 0.5 on a 2 second clip opens at 1 second. The time of a looping clip keeps
      // growing, so the test stays true in later loops, and an exit time of 2 waits for two full
      // loops.
      if (rt.time < static_cast<double>(t.exitTime) * length) continue;
    }
    if (!ConditionsHold(t)) continue;
    // Done once every condition holds, so a transition that fails leaves its triggers set for
    // others. The indexes are valid here because ConditionsHold refuses negative ones.
    for (const AnimatorCondition& c : t.conditions) {
      Value& v = _values[static_cast<std::size_t>(c.parameterIndex)];
      if (v.type == AnimatorParameterType::Trigger) v.b = false;
    }
    Enter(layer, t.toIndex, 0.f);
    return true;
  }
  return false;
}

bool Animator::CheckTransitions(int layer) {
  AnimatorLayer& l = _layers[static_cast<std::size_t>(layer)];
  if (TryTransition(layer, l.anyStateTransitions, true)) return true;
  // Reached when no any-state transition was taken, so this is still the state that was stepped.
  // One call takes at most one transition.
  const int state = _runtime[static_cast<std::size_t>(layer)].state;
  return TryTransition(layer, l.states[static_cast<std::size_t>(state)].transitions, false);
}

void Animator::WritePose() {
  for (Target& t : _targets) {
    // Starts from neutral values, 0 for offsets and 1 for factors, so nothing adds up from frame
    // to frame.
    t.position = Vec3(0.f);
    t.euler = Vec3(0.f);
    t.scale = Vec3(1.f);
  }
  for (int layer = 0; layer < layerCount(); ++layer) {
    const LayerState& rt = _runtime[static_cast<std::size_t>(layer)];
    if (rt.state < 0) continue;
    const AnimationClip& clip =
        _layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(rt.state)].clip;
    const double length = std::max(0.f, clip.length);
    // With a length of 2, a time of 4.5 samples a looping clip at 0.5, while a clip played once
    // holds its pose at 2. The stored time itself stays unwrapped for the crossing and exit tests.
    double at = rt.time;
    if (length <= 0.0)
      at = 0.0;
    else if (clip.loop)
      at = std::fmod(at, length);
    else
      at = std::min(at, length);
    const float sampleTime = static_cast<float>(at);
    for (const AnimationCurveBinding& c : clip.curves) {
      if (c.binding < 0) continue;
      Target& t = _targets[static_cast<std::size_t>(c.binding)];
      const float value = c.curve.Evaluate(sampleTime);
      // Uses the enum order to find the axis: RotationZ is 5 and lands in euler[2]. Scales
      // multiply across curves and layers, so 2 and 0.5 give 1.
      const int p = static_cast<int>(c.property);
      if (p < 3)
        t.position[p] += value;
      else if (p < 6)
        t.euler[p - 3] += value;
      else
        t.scale[p - 6] *= value;
    }
  }
  // Writes from the captured rest pose and not from the current one, so changes made elsewhere to
  // a driven channel are overwritten here. Transforms destroyed since the build are skipped.
  for (Target& t : _targets) {
    Transform* tr = t.transform.Get();
    if (!tr) continue;
    if (t.channels & kPosition) tr->SetLocalPosition(t.restPosition + t.position);
    // With the offset on the right, it turns about the axes of the rest orientation.
    if (t.channels & kRotation) tr->SetLocalRotation(t.restRotation * QuatFromEuler(t.euler));
    if (t.channels & kScale) tr->SetLocalScale(t.restScale * t.scale);
  }
}

}  // namespace platform

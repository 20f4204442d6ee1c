/*
 * Holds an animator's data and turns it into the tables that playback runs on. Names in the data
 * become hashes and indexes: curves point at shared targets, transitions at states and conditions
 * at parameter values. Adding a parameter or layer marks these tables stale, and EnsureBuilt makes
 * them anew on the next use. Enabling and disabling the component adds it to and removes it from
 * the AnimatorSystem.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimatorSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RefCodec.h"

namespace platform {

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Unsigned bytes keep characters above 127 from being sign-extended into the upper bits, which
  // would change the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Fields(FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("_unscaledTime", _unscaledTime);
  v.Field("_parameters", _parameters);
  v.Field("_layers", _layers);
  v.Field("clipEnded", clipEnded);
}

void Animator::OnEnable() { Engine::Current().Service<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
  if (auto* system = Engine::Current().FindService<AnimatorSystem>()) system->Remove(this);
}

AnimatorParameter& Animator::AddParameter(std::string name, AnimatorParameterType type) {
  AnimatorParameter& p = _parameters.emplace_back();
  p.name = std::move(name);
  p.type = type;
  _built = false;
  // The reference points into _parameters, so a later AddParameter can invalidate it; fill it in
  // before adding the next one.
  return p;
}

AnimatorLayer& Animator::AddLayer(std::string name) {
  AnimatorLayer& layer = _layers.emplace_back();
  layer.name = std::move(name);
  _built = false;
  return layer;
}

void Animator::Rebuild() {
  _built = false;
  EnsureBuilt();
}

// ---------------------------------------------------------------- building

std::uint8_t Animator::ChannelOf(AnimatedProperty p) {
  // Relies on the enum order: 0 to 2 are position, 3 to 5 rotation, 6 to 8 scale. RotationY is 4
  // and gives kRotation.
  const int i = static_cast<int>(p);
  return i < 3 ? kPosition : i < 6 ? kRotation : kScale;
}

void Animator::EnsureBuilt() {
  if (_built) return;
  _built = true;
  // Put the previous rest pose back before capturing it again.
  for (Target& t : _targets) {
    // Without this, a rest position of 5 shown with an offset of 2 would be captured as 7, and the
    // object would drift with each rebuild.
    if (Transform* tr = t.transform.Get()) {
      if (t.channels & kPosition) tr->SetLocalPosition(t.restPosition);
      if (t.channels & kRotation) tr->SetLocalRotation(t.restRotation);
      if (t.channels & kScale) tr->SetLocalScale(t.restScale);
    }
  }
  _targets.clear();
  _values.clear();
  // Values keep the order of _parameters; conditions store indexes into this list, so it must be
  // filled before the transitions are resolved.
  for (const AnimatorParameter& p : _parameters)
    _values.push_back(Value{StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  for (AnimatorLayer& layer : _layers) {
    for (AnimatorState& state : layer.states) {
      state.hash = StringToHash(state.name);
      for (AnimationCurveBinding& c : state.clip.curves) {
        c.binding = BindTarget(c.path);
        // Collects the channels over the clips of all states, so WritePose also returns a channel
        // to rest when the current clip doesn't drive it.
        if (c.binding >= 0) _targets[static_cast<std::size_t>(c.binding)].channels |= ChannelOf(c.property);
      }
      // Events then fire in time order within a cycle, and the stable sort keeps the data order
      // for equal times.
      std::stable_sort(state.clip.events.begin(), state.clip.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Needs its own pass, because a transition may name a later state whose hash the first loop
    // has not set yet.
    for (AnimatorState& state : layer.states) ResolveTransitions(state.transitions, layer);
    ResolveTransitions(layer.anyStateTransitions, layer);
  }
  _runtime.assign(_layers.size(), LayerState{});
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    const AnimatorLayer& layer = _layers[i];
    // An empty default name picks state 0, or -1 in a layer without states. A name that isn't
    // found also gives -1, and Step skips the layer until something is played on it.
    int state = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0)
                                           : FindState(layer, StringToHash(layer.defaultState));
    if (state < 0 && !layer.defaultState.empty())
      Log::Warning(DescribeForLog() + ": default state '" + layer.defaultState + "' not found in layer '" + layer.name +
                   "'");
    if (state >= 0) Enter(static_cast<int>(i), state, 0.f);
  }
}

int Animator::BindTarget(const std::string& path) {
  Transform* tr = path.empty() ? transform() : transform()->Find(path);
  if (!tr) {
    Log::Warning(DescribeForLog() + ": animated path '" + path + "' not found; its curves are ignored");
    return -1;
  }
  // Curves on the same transform share one target, so their offsets combine and the rest pose is
  // captured once.
  for (std::size_t i = 0; i < _targets.size(); ++i)
    if (_targets[i].transform.Get() == tr) return static_cast<int>(i);
  Target t;
  t.transform = Ref<Transform>(tr);
  t.restPosition = tr->localPosition();
  t.restRotation = tr->localRotation();
  t.restScale = tr->localScale();
  _targets.push_back(t);
  return static_cast<int>(_targets.size() - 1);
}

void Animator::ResolveTransitions(std::vector<AnimatorTransition>& list, const AnimatorLayer& layer) {
  for (AnimatorTransition& t : list) {
    // An index of -1 stays in the data and makes TryTransition pass over this entry.
    t.toIndex = FindState(layer, StringToHash(t.to));
    if (t.toIndex < 0) Log::Warning(DescribeForLog() + ": transition to unknown state '" + t.to + "'");
    for (AnimatorCondition& c : t.conditions) {
      c.parameterIndex = -1;
      const int hash = StringToHash(c.parameter);
      for (std::size_t i = 0; i < _values.size(); ++i)
        if (_values[i].hash == hash) c.parameterIndex = static_cast<int>(i);
      if (c.parameterIndex < 0)
        Log::Warning(DescribeForLog() + ": transition condition on unknown parameter '" + c.parameter + "'");
    }
  }
}

int Animator::FindState(const AnimatorLayer& layer, int hash) const {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace platform

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"

namespace platform {

class Transform;

// Plays procedural clips on its object and the children its curves name. Each layer has one
// current state; every frame (after Update, in the AnimatorSystem) the state's time advances by
// deltaTime × speed × state speed, clip events and clip ends fire, transitions are checked, and
// the pose (rest pose + every layer's offsets) is written to the transforms the clips animate.
// Only channels (position / rotation / scale) some clip drives are written.
//
// The data (parameters, layers, states) is read lazily on first use; after changing it from code
// call Rebuild(). The rest pose is the transforms' local pose at that moment.
class Animator : public Behaviour {
  PT_REFLECT(platform, Animator)

 public:
  float speed = 1.f;
  // Runs with the state's name each time a state's clip reaches its end.
  CallbackList<std::string> clipEnded;

  // Stable id of a name, for Set*/Play calls made every frame.
  static int StringToHash(std::string_view name);

  // ---- data (code-built animators) ----
  std::vector<AnimatorLayer>& layers() { return _layers; }
  std::vector<AnimatorParameter>& parameters() { return _parameters; }
  AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
  AnimatorLayer& AddLayer(std::string name = "Base Layer");
  // Re-reads the data: parameters back to defaults, layers back to their default states, rest pose
  // re-captured.
  void Rebuild();

  // ---- playing ----
  // Switches the layer to `state` at once, at normalizedTime of its clip.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);
  void PlayHash(int stateHash, int layer = 0, float normalizedTime = 0.f);
  // Plays `state` from its start unless it is already the layer's current state. True when it
  // started it.
  bool PlayIfNotCurrent(std::string_view state, int layer = 0);
  // Empty when the layer has no state.
  std::string_view GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  // Seconds / clip length since the state was entered (keeps growing past 1).
  float GetCurrentNormalizedTime(int layer = 0) const;
  int layerCount() const { return static_cast<int>(_layers.size()); }

  // ---- parameters (unknown names log a warning) ----
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
  int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
  bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetBool(int id, bool value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  float GetFloat(int id);
  int GetInteger(int id);
  bool GetBool(int id);  // bools and triggers
  bool HasParameter(std::string_view name);

  // Advances by dt seconds of animator time (the system calls it every frame with the game's
  // delta time, or the unscaled one).
  void Step(float dt);
  bool usesUnscaledTime() const { return _unscaledTime; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0.f;
    int i = 0;
    bool b = false;
  };
  static constexpr std::uint8_t kPosition = 1, kRotation = 2, kScale = 4;  // Target::channels bits
  static std::uint8_t ChannelOf(AnimatedProperty p);
  struct Target {
    Ref<Transform> transform;
    Vec3 restPosition{0.f};
    Quat restRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 restScale{1.f};
    std::uint8_t channels = 0;  // kPosition | kRotation | kScale
    Vec3 position{0.f}, euler{0.f}, scale{1.f};
  };
  struct LayerState {
    int state = -1;
    double time = 0.0;
    bool entered = false;      // no step since the state was entered (events at its start time fire)
    std::uint32_t serial = 0;  // bumped by every state change
  };

  void EnsureBuilt();
  Value* FindValue(int hash, const char* what);
  int FindState(const AnimatorLayer& layer, int hash) const;
  int BindTarget(const std::string& path);
  void ResolveTransitions(std::vector<AnimatorTransition>& list, const AnimatorLayer& layer);
  void Enter(int layer, int state, float normalizedTime);
  // Fires clip events and ends passed between two times; false when a callback changed the
  // layer's state or destroyed the animator.
  bool FireCrossings(int layer, double from, double to, bool inclusiveStart);
  bool RunEvent(int layer, std::uint32_t serial, CallbackList<>& calls);
  bool RunEnd(int layer, std::uint32_t serial, AnimatorState& state);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool CheckTransitions(int layer);
  bool TryTransition(int layer, std::vector<AnimatorTransition>& list, bool anyState);
  void WritePose();

  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorLayer> _layers;
  bool _unscaledTime = false;

  bool _built = false;
  std::vector<Value> _values;
  std::vector<LayerState> _runtime;
  std::vector<Target> _targets;
};

}  // namespace platform

#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

// The data of an animator: parameters, and per layer its states (each with a clip) and the
// transitions between them. Written in data as fields of the Animator component.

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

namespace anim_detail {
inline constexpr std::array<std::string_view, 4> kParameterTypeNames = {"float", "int", "bool", "trigger"};
inline constexpr std::array<std::string_view, 6> kConditionNames = {"if",   "ifNot",  "greater",
                                                                    "less", "equals", "notEqual"};
template <class E, std::size_t N>
struct TextEnumCodec {
  static void FromJson(E& v, const Json& j, LoadContext& c, const std::array<std::string_view, N>& names) {
    v = static_cast<E>(EnumFromText(j, c, names.data(), N));
  }
};
}  // namespace anim_detail

template <>
struct FieldCodec<AnimatorParameterType> {
  static constexpr std::string_view kName = "parameter type";
  static void FromJson(AnimatorParameterType& v, const Json& j, LoadContext& c) {
    anim_detail::TextEnumCodec<AnimatorParameterType, 4>::FromJson(v, j, c, anim_detail::kParameterTypeNames);
  }
  static void ToJson(const AnimatorParameterType& v, Json& out, DumpContext&) {
    codec::WriteText(out, anim_detail::kParameterTypeNames[static_cast<std::size_t>(v)]);
  }
  static void Copy(AnimatorParameterType& d, const AnimatorParameterType& s, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<AnimatorConditionMode> {
  static constexpr std::string_view kName = "condition";
  static void FromJson(AnimatorConditionMode& v, const Json& j, LoadContext& c) {
    anim_detail::TextEnumCodec<AnimatorConditionMode, 6>::FromJson(v, j, c, anim_detail::kConditionNames);
  }
  static void ToJson(const AnimatorConditionMode& v, Json& out, DumpContext&) {
    codec::WriteText(out, anim_detail::kConditionNames[static_cast<std::size_t>(v)]);
  }
  static void Copy(AnimatorConditionMode& d, const AnimatorConditionMode& s, CopyContext&) { d = s; }
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;

  void Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("defaultFloat", defaultFloat);
    v.Field("defaultInt", defaultInt);
    v.Field("defaultBool", defaultBool);
  }
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.f;

  int parameterIndex = -1;  // runtime

  void Fields(FieldVisitor& v) {
    v.Field("parameter", parameter);
    v.Field("mode", mode);
    v.Field("threshold", threshold);
  }
};

// Switches to `to` (a state of the same layer) when every condition holds and, with
// hasExitTime, once the state's normalised time reached exitTime. A transition needs at least
// one condition or an exit time. Switching is instant (no blending); triggers it tests are
// consumed.
struct AnimatorTransition {
  std::string to;
  bool hasExitTime = false;
  float exitTime = 1.f;
  std::vector<AnimatorCondition> conditions;

  int toIndex = -1;  // runtime

  void Fields(FieldVisitor& v) {
    v.Field("to", to);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
    v.Field("conditions", conditions);
  }
};

struct AnimatorState {
  std::string name;
  float speed = 1.f;
  AnimationClip clip;
  std::vector<AnimatorTransition> transitions;
  // Runs each time the clip reaches its end (every loop for a looping clip).
  CallbackList<> onEnd;

  int hash = 0;  // runtime

  void Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("speed", speed);
    v.Field("clip", clip);
    v.Field("transitions", transitions);
    v.Field("onEnd", onEnd);
  }
};

// Layers play at the same time; their offsets add up (rotation offsets too, as Euler angles).
struct AnimatorLayer {
  std::string name;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  // Checked before the current state's own transitions; never re-enter the current state.
  std::vector<AnimatorTransition> anyStateTransitions;

  void Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("defaultState", defaultState);
    v.Field("states", states);
    v.Field("anyStateTransitions", anyStateTransitions);
  }
};

}  // namespace platform

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/CurveCodec.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/CallbackList.h"

namespace platform {

// A transform channel a clip curve drives. Positions are offsets added to the rest pose,
// rotations are Euler offsets in degrees applied after the rest rotation, scales are factors of
// the rest scale (1 = unchanged). Written in data as text: "position.x", "rotation.y", "scale.z".
enum class AnimatedProperty : std::uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
};

namespace anim_detail {
// Reads one of `names` (the enum's values in order) and returns its index; fails the load otherwise.
int EnumFromText(const Json& j, LoadContext& c, const std::string_view* names, std::size_t count);
inline constexpr std::array<std::string_view, 9> kPropertyNames = {"position.x", "position.y", "position.z",
                                                                   "rotation.x", "rotation.y", "rotation.z",
                                                                   "scale.x",    "scale.y",    "scale.z"};
}  // namespace anim_detail

template <>
struct FieldCodec<AnimatedProperty> {
  static constexpr std::string_view kName = "animated property";
  static void FromJson(AnimatedProperty& v, const Json& j, LoadContext& c) {
    v = static_cast<AnimatedProperty>(
        anim_detail::EnumFromText(j, c, anim_detail::kPropertyNames.data(), anim_detail::kPropertyNames.size()));
  }
  static void ToJson(const AnimatedProperty& v, Json& out, DumpContext&) {
    codec::WriteText(out, anim_detail::kPropertyNames[static_cast<std::size_t>(v)]);
  }
  static void Copy(AnimatedProperty& d, const AnimatedProperty& s, CopyContext&) { d = s; }
};

// One curve of a clip: which transform (a path of child names below the animator's object, ""
// for the object itself), which channel, and the value over the clip's time in seconds.
struct AnimationCurveBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;

  int binding = -1;  // runtime: index of the resolved transform in the animator

  void Fields(FieldVisitor& v) {
    v.Field("path", path);
    v.Field("property", property);
    v.Field("curve", curve);
  }
};

// Calls made when the clip's time passes `time` (seconds), once per loop.
struct AnimationEvent {
  float time = 0.f;
  CallbackList<> calls;

  void Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("calls", calls);
  }
};

// A procedural clip: transform curves over `length` seconds, played once or looped.
struct AnimationClip {
  std::string name;
  float length = 1.f;
  bool loop = false;
  std::vector<AnimationCurveBinding> curves;
  std::vector<AnimationEvent> events;

  void Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
    v.Field("curves", curves);
    v.Field("events", events);
  }
  // Adds a curve (for clips built in code).
  AnimationClip& Curve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    AnimationCurveBinding& c = curves.emplace_back();
    c.path = std::move(path);
    c.property = property;
    c.curve = std::move(curve);
    return *this;
  }
};

}  // namespace platform

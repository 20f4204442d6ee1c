#pragma once
#include <cstdint>
#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

namespace platform {

class Object;
class Transform;
class TweenManager;

// Which loop advances a tween. Normal and Unscaled run after Update (Unscaled ignores the time
// scale), Late after LateUpdate, Fixed in every physics step, Manual only in
// TweenManager::ManualUpdate.
enum class UpdateMode : std::uint8_t { Normal = 0, Late = 1, Fixed = 2, Manual = 3, Unscaled = 4 };
enum class LoopType : std::uint8_t { Restart = 0, Yoyo = 1 };
// Fast: shortest path between the start and end orientations. FastBeyond360: the Euler angles
// themselves are interpolated, so 0 → 720 about Y turns twice.
enum class RotateMode : std::uint8_t { Fast = 0, FastBeyond360 = 1 };

// A handle to a running tween of the current engine's TweenManager. It is a plain value (slot and
// unique id); once the tween ends, is killed, or its target dies, every call on it does nothing
// and IsActive() is false. Setters return the handle so calls chain:
//   Tween::Scale(t, 0.8f, 0.2f).SetEase(Ease::OutBack).OnComplete([=] { ... });
// Start values are read from the target when the delay is over, at the tween's first step.
class Tween {
 public:
  Tween() = default;

  // ---- transform tweens (the transform is the target: its death ends the tween) ----
  static Tween Move(Transform* t, Vec3 end, float duration);
  static Tween LocalMove(Transform* t, Vec3 end, float duration);
  static Tween Scale(Transform* t, Vec3 end, float duration);
  static Tween Scale(Transform* t, float end, float duration);
  static Tween Rotate(Transform* t, Vec3 eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, Vec3 eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform* t, Quat end, float duration);
  static Tween LocalRotateQuaternion(Transform* t, Quat end, float duration);

  // ---- accessor tweens on a target (anything with an alpha, a fill amount or a colour) ----
  static Tween Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end,
                    float duration);
  static Tween Fill(Object* target, std::function<float()> getFill, std::function<void(float)> setFill, float end,
                    float duration);
  static Tween ToColor(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration);

  // ---- generic value tweens (no target unless SetTarget is called) ----
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
  static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  // A float read (when the delay is over) and written in place, with no callbacks: the quickest
  // tween. The float must outlive the tween; SetTarget ties the tween to the float's owner.
  static Tween To(float* value, float end, float duration);

  // Kills every tween whose target is `target`, or (for a GameObject) one of its components.
  // Returns how many were killed.
  static int KillAll(Object* target, bool complete = false);

  // ---- settings ----
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops < 0: forever. Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(UpdateMode mode);
  // ignoreTimeScale applies to Normal (it becomes Unscaled) and Late.
  Tween& SetUpdate(UpdateMode mode, bool ignoreTimeScale);
  // Ties the tween's life to an object: once it is destroyed the tween ends quietly. A transform
  // tween keeps writing its transform and ends with either.
  Tween& SetTarget(Object* target);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);

  // ---- control ----
  // Ends the tween; with complete = true it jumps to its end value and runs OnComplete first.
  // From inside the tween's own callbacks it is only marked; the scheduler finishes it.
  void Kill(bool complete = false);
  // Same as Kill(true).
  void Complete();
  bool IsActive() const;
  // Seconds run so far, delay included (0 when not active).
  float Elapsed() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenManager;
  Tween(std::uint32_t slot, std::uint64_t id) : _slot(slot), _id(id) {}
  static TweenManager* Manager();

  std::uint32_t _slot = 0;
  std::uint64_t _id = 0;
};

}  // namespace platform

/*
 * Narrow views that keep motion types apart from the tween and from what is moved: speed and start
 * mode come through IMovable, while placement is read and written through IMotionHandle.
 */
#pragma once
#include "platform/math/Math.h"

namespace tweening {

class IMovable {
 public:
  virtual ~IMovable() = default;
  virtual float GetSpeed() const = 0;
  virtual bool GetStartMoveFromThisPosition() const = 0;
};

// The normalised value that corresponds to the object's present placement.
class IInverseValue {
 public:
  virtual ~IInverseValue() = default;
  virtual float GetValue() const = 0;
};

class IMotionHandle {
 public:
  virtual ~IMotionHandle() = default;
  virtual platform::Vec3 Position() const = 0;
  // A physics handle passes this to MovePosition instead of setting the transform.
  virtual void SetPosition(platform::Vec3 position) = 0;
  virtual platform::Quat Rotation() const = 0;
  virtual void SetRotation(platform::Quat rotation) = 0;
};

}  // namespace tweening

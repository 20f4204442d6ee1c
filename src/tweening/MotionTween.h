#pragma once
#include <string>

#include "platform/data/Poly.h"
#include "platform/scene/RefCodec.h"
#include "tweening/MotionType.h"
#include "tweening/Tween.h"

namespace tweening {

// Moves or turns one object back and forth (PingPong) or in a cycle (Repeat) for as long as it
// runs: its running time, in periods, folds into a value in [0, 1] that its motion type drives.
// Each update advances by the delta of the loop that drives it, so the speed is periods per second
// on every loop.
class MotionTween : public Tween, public IMovable {
  PT_REFLECT(tweening, MotionTween)

 public:
  enum class AutoModeLoopType { PingPong = 0, Repeat = 1 };

  bool StartMoveFromThisPosition = true;

  float Value() const { return _value; }
  void SetValue(float v);
  void ApplyLooping();
  void Update() override;
  AutoModeLoopType AutoLoopType() const { return _autoLoopType; }
  void SetAutoLoopType(AutoModeLoopType type) { _autoLoopType = type; }

  MotionType* GetMotionType() const { return _motionType.get(); }
  void SetMotionType(std::unique_ptr<MotionType> type) { _motionType.reset(std::move(type)); }
  MotionHandle* Handle() const { return _handle.Get(); }
  void SetHandle(MotionHandle* handle) { _handle = platform::Ref<MotionHandle>(handle); }

  float GetSpeed() const override { return Speed; }
  bool GetStartMoveFromThisPosition() const override { return StartMoveFromThisPosition; }

  // Empty when the tween can run; otherwise what is wrong with its data.
  std::string Problem() const;

  void Fields(platform::FieldVisitor& v) override;

 protected:
  float ElapsedTime() const { return _elapsedTime; }
  void SetElapsedTime(float t) { _elapsedTime = t; }

 private:
  // Seconds this update advances by, read from the clock of the loop it is on.
  float StepDelta() const;
  // The handle as a body handle (null for a plain one), worked out once per handle.
  PhysicsBodyHandle* BodyHandle(MotionHandle* handle);

  platform::Poly<MotionType> _motionType;
  platform::Ref<MotionHandle> _handle;
  AutoModeLoopType _autoLoopType = AutoModeLoopType::PingPong;
  float _elapsedTime = 0.f;
  float _value = 0.f;
  const MotionHandle* _castHandle = nullptr;  // compared, never dereferenced
  PhysicsBodyHandle* _bodyHandle = nullptr;
};

}  // namespace tweening

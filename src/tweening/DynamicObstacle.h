/*
 * A component that places a body through a moving type it owns, by a value set by hand or by its
 * own loop on the physics steps. Its settings and its running state are both visited as fields.
 */
#pragma once
#include "platform/data/Poly.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "tweening/DynamicMovingType.h"

namespace tweening {

// Moves a kinematic body back and forth or round a cycle, `_speed` periods per second, on the
// physics steps.
class DynamicObstacle : public platform::Behaviour {
  PT_REFLECT(tweening, DynamicObstacle)

 public:
  // PingPong needs two periods to go there and back; Repeat jumps from the end to the start after
  // each one.
  enum class AutoModeLoopType { PingPong = 0, Repeat = 1 };

  platform::Ref<platform::Rigidbody> Handler;
  bool StartMoveFromThisPosition = true;

  void Awake() override;
  void FixedUpdate() override;

  float Speed() const { return _speed; }
  // Changes only later advances; the time already run is kept, so the motion does not jump.
  void SetSpeed(float speed) { _speed = speed; }
  float Value() const { return _value; }
  void SetValue(float v);
  DynamicMovingType* MovingType() const { return _movingType.get(); }
  void SetMovingType(std::unique_ptr<DynamicMovingType> type) { _movingType.reset(std::move(type)); }
  AutoModeLoopType AutoLoopType() const { return _autoLoopType; }
  void SetAutoLoopType(AutoModeLoopType type) { _autoLoopType = type; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Poly<DynamicMovingType> _movingType;
  float _speed = 0.f;
  bool _autoMove = true;
  AutoModeLoopType _autoLoopType = AutoModeLoopType::PingPong;
  float _value = 0.f;
  float _time = 0.f;
  // Set by Awake and read by FixedUpdate alone; SetValue still works by hand.
  bool _refused = false;
};

}  // namespace tweening

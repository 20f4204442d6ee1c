#pragma once
#include "platform/camera/Camera.h"
#include "platform/camera/Ray.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "player/input/InputProviderBase.h"

namespace player {

// While the pointer is held, Value follows its vertical movement: the height gained between
// camera rays 5 units out, scaled by the sensitivity and limited to ±_maxValue.
class SwipeInputProvider : public InputProviderBase<float> {
  PT_REFLECT(player, SwipeInputProvider)

 public:
  // (screen width × 0.5, pointer y, pointer z).
  platform::Vec3 GetInputPosition() const;

  void OnPonterDown() override;
  void UpdateValue() override;

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // The configured camera, else the main one; null when there is none.
  platform::Camera* CameraInUse() const;

  platform::Ref<platform::Camera> _camera;
  float _maxValue = 30.f;
  platform::Ray _startRay;
};

}  // namespace player

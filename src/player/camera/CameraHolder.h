#pragma once
#include "platform/camera/Camera.h"
#include "platform/data/FieldVisitor.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace player {

// Owner of the camera the rig carries (found on this object or below it when not set).
class CameraHolder : public platform::Behaviour {
  PT_REFLECT(player, CameraHolder)

 public:
  platform::Camera* Main() const { return _mainCamera.Get(); }

  void Awake() override {
    if (!_mainCamera) _mainCamera = platform::Ref<platform::Camera>(GetComponentInChildren<platform::Camera>(true));
  }
  void Fields(platform::FieldVisitor& v) override { v.Field("_mainCamera", _mainCamera); }

 private:
  platform::Ref<platform::Camera> _mainCamera;
};

}  // namespace player

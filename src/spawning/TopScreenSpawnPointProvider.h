#pragma once
#include "platform/camera/Camera.h"
#include "platform/scene/RefCodec.h"
#include "spawning/SpawnParameterProvider.h"

namespace spawning {

// Above the root, at the height of the top edge of the screen: x and z are the root's world x
// and z; y is the world height of the camera's top-left viewport corner on its near plane, minus
// _offset. Identity rotation, no parent. Without a camera the main camera is used; without
// either, the root's own height minus _offset.
class TopScreenSpawnPointProvider : public SpawnParameterProvider {
  PT_REFLECT(spawning, TopScreenSpawnPointProvider)

 public:
  SpawnParameters GetParameters() override;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_root", _root);
    v.Field("_camera", _camera);
    v.Field("_offset", _offset);
  }

 private:
  platform::Ref<platform::Transform> _root;
  platform::Ref<platform::Camera> _camera;
  float _offset = 0.f;
};

}  // namespace spawning

/*
 * Copies the main camera's rotation on each late update and leaves the object as it is without
 * one.
 */
#include "utilities/FaceCamera.h"

#include "platform/camera/Camera.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Transform.h"

namespace utilities {

void FaceCamera::LateUpdate() {
  if (platform::Camera* camera = platform::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace utilities

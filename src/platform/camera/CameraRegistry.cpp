/*
 * Keeps weak lists of enabled cameras and answers which is main and which virtual one is live.
 * Removal empties an entry first and erases it in Compact, which holds off during the update walk
 * so that indices stay valid.
 */
#include "platform/camera/CameraRegistry.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"

namespace platform {

void CameraRegistry::Add(Camera* camera) {
  // Adding again moves the camera to the end instead of listing it twice.
  Remove(camera);
  _cameras.emplace_back(camera);
}

void CameraRegistry::Remove(Camera* camera) {
  for (auto& c : _cameras)
    if (c.Get() == camera) c.Reset();
  Compact();
}

void CameraRegistry::Add(VirtualCamera* vcam) {
  Remove(vcam);
  _vcams.push_back({Ref<VirtualCamera>(vcam), _nextSerial++});
}

void CameraRegistry::Remove(VirtualCamera* vcam) {
  for (auto& e : _vcams)
    if (e.vcam.Get() == vcam) e.vcam.Reset();
  Compact();
}

Camera* CameraRegistry::MainCamera() const {
  for (const auto& c : _cameras) {
    Camera* camera = c.Get();
    if (camera && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

VirtualCamera* CameraRegistry::LiveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  std::uint64_t bestSerial = 0;
  for (const auto& e : _vcams) {
    VirtualCamera* v = e.vcam.Get();
    if (!v || !v->isActiveAndEnabled()) continue;
    // With two cameras at priority 10 and serials 1 and 3, serial 3 wins; re-enabling gives a new
    // serial.
    if (!best || v->priority > best->priority || (v->priority == best->priority && e.serial > bestSerial)) {
      best = v;
      bestSerial = e.serial;
    }
  }
  return best;
}

void CameraRegistry::UpdateVirtualCameras(float deltaTime) {
  ++_walking;
  // Walks by index up to the starting count: an update may enable cameras and so grow the vector.
  // Those wait for the next pass.
  const std::size_t n = _vcams.size();
  for (std::size_t i = 0; i < n; ++i) {
    VirtualCamera* v = _vcams[i].vcam.Get();
    if (v && v->isActiveAndEnabled()) v->UpdateCameraState(deltaTime);
  }
  --_walking;
  Compact();
}

std::size_t CameraRegistry::VirtualCameraCount() const {
  return static_cast<std::size_t>(std::count_if(_vcams.begin(), _vcams.end(), [](const Entry& e) { return e.vcam; }));
}

void CameraRegistry::Compact() {
  if (_walking > 0) return;
  std::erase_if(_cameras, [](const Ref<Camera>& c) { return !c; });
  std::erase_if(_vcams, [](const Entry& e) { return !e.vcam; });
}

}  // namespace platform

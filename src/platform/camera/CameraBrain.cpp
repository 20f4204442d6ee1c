/*
 * Drives the scene camera from the virtual ones. Each step updates all enabled virtual cameras,
 * picks the live one, computes the output directly or as a blend, and writes it to the transform
 * and Camera. The updates must come first, since the blend reads their states.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace platform {

void CameraBrain::LateUpdate() { ManualUpdate(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void CameraBrain::ManualUpdate(float deltaTime) {
  auto& registry = Engine::Current().Service<CameraRegistry>();
  registry.UpdateVirtualCameras(deltaTime);
  VirtualCamera* live = registry.LiveVirtualCamera();
  if (!live) {
    // The last output is kept, so a camera that becomes live later blends from what is still
    // shown.
    _live.Reset();
    _from.Reset();
    _blending = false;
    return;
  }

  if (live != _live.Get()) {
    if (_hasOutput && blendTime > 0.f) {
      // Mid-blend, the mix reached so far is the new start; otherwise the outgoing camera.
      VirtualCamera* outgoing = _blending ? nullptr : _live.Get();
      _from = outgoing && outgoing->isActiveAndEnabled() ? Ref<VirtualCamera>(outgoing) : Ref<VirtualCamera>();
      // Stands in as the start for good when there is no outgoing camera; otherwise it is
      // refreshed from that camera below.
      _fromSnapshot = _output;
      _blendElapsed = 0.f;
      _blending = true;
    } else {
      _blending = false;
    }
    _live = live;
  } else if (_blending) {
    _blendElapsed += deltaTime > 0.f ? deltaTime : 0.f;
  }

  if (_blending) {
    VirtualCamera* from = _from.Get();
    if (from && from->isActiveAndEnabled())
      _fromSnapshot = from->State();
    else
      _from.Reset();
    const float t = Clamp01(_blendElapsed / blendTime);
    // A quarter of the way in time is about 16% of the way in the mix: 0.0625 * 2.5 = 0.156.
    const float eased = t * t * (3.f - 2.f * t);
    _output = CameraState::Lerp(_fromSnapshot, live->State(), eased);
    if (t >= 1.f) {
      _blending = false;
      _from.Reset();
    }
  } else {
    _output = live->State();
  }
  _hasOutput = true;
  Apply();
}

void CameraBrain::Apply() {
  transform()->SetPositionAndRotation(_output.position, _output.rotation);
  if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = _output.fieldOfView;
}

void CameraBrain::Fields(FieldVisitor& v) {
  v.FieldNotNegative("blendTime", blendTime);
  v.Field("ignoreTimeScale", ignoreTimeScale);
}

}  // namespace platform

#pragma once
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/FieldVisitor.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// Sits on the camera object and, each LateUpdate, puts the camera where the live virtual camera
// says: the enabled one with the highest priority (a tie goes to the one enabled last). When the
// live camera changes, the brain blends from what the camera showed to the new one over
// `blendTime` seconds with an ease in-out (smoothstep: 3t^2 - 2t^3), position, rotation and field
// of view together. The outgoing camera keeps moving during the blend while it stays enabled;
// a blend interrupted by another change starts from the mix reached so far. The very first live
// camera, or a blendTime of 0, is a cut. With no live camera the camera is left where it is.
class CameraBrain : public Behaviour {
  PT_REFLECT(platform, CameraBrain)

 public:
  float blendTime = 2.f;
  // Blend and damp on unscaled time (the camera keeps moving while the game is paused).
  bool ignoreTimeScale = false;

  VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
  bool IsBlending() const { return _blending; }
  // What the camera shows after the last update.
  const CameraState& Output() const { return _output; }
  // One brain step (LateUpdate runs it with the frame time).
  void ManualUpdate(float deltaTime);

  void LateUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Apply();

  Ref<VirtualCamera> _live;
  Ref<VirtualCamera> _from;  // the outgoing camera while it stays enabled
  CameraState _fromSnapshot;
  CameraState _output;
  float _blendElapsed = 0.f;
  bool _blending = false;
  bool _hasOutput = false;
};

}  // namespace platform

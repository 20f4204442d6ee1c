#pragma once
#include "platform/camera/Ray.h"
#include "platform/data/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// A perspective camera looking along its object's +Z (left-handed, Y up). The aspect ratio is
// the screen's (Screen). Screen points are pixels with the origin bottom-left; viewport points
// run 0..1 across the screen. In both, z is the distance in front of the camera along its
// forward axis (negative for points behind it). The transform's scale is ignored.
class Camera : public Behaviour {
  PT_REFLECT(platform, Camera)

 public:
  // Vertical field of view in degrees.
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

  // The first enabled camera tagged "MainCamera" (in the order cameras were enabled), or null.
  static Camera* main();

  float aspect() const;
  // tan(fieldOfView / 2), worked out in double precision and rounded once: the same value with every C
  // library (their single-precision tangents differ in the last bit, native and web builds apart).
  float TanHalfFieldOfView() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // A ray from the near plane through the point (its z is ignored).
  Ray ViewportPointToRay(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen, 0.f)); }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Direction (not normalised) in camera space through a viewport point, with z = 1.
  Vec3 ViewDirection(float vx, float vy) const;
};

}  // namespace platform

/*
 * Copies a theme's values into the global render settings and the sun when its variant is
 * selected. Awake() subscribes and then applies the current selection itself, because the event
 * reports only later changes; OnDestroy() removes the same object and method pair.
 */
#include "meta/skins/VisualTheme.h"

#include "meta/skins/VisualManager.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace meta {

void VisualTheme::Fields(platform::FieldVisitor& v) {
  v.Field("_visual", _visual);
  v.Field("skyColor", skyColor);
  v.Field("ambientLight", ambientLight);
  v.Field("fog", fog);
  v.Field("fogColor", fogColor);
  v.Field("fogStartDistance", fogStartDistance);
  v.Field("fogEndDistance", fogEndDistance);
  v.Field("_sun", _sun);
  v.Field("sunColor", sunColor);
  v.Field("sunIntensity", sunIntensity);
  v.Field("sunRotation", sunRotation);
}

void VisualTheme::Awake() {
  VisualManager::OnChangeVisual().Add({this, &VisualTheme::OnChangeVisual});
  OnChangeVisual(VisualManager::SelectedVisual());
}

void VisualTheme::OnDestroy() { VisualManager::OnChangeVisual().Remove({this, &VisualTheme::OnChangeVisual}); }

void VisualTheme::OnChangeVisual(VisualData* selected) {
  // Variants are compared by address. A theme that does not match undoes nothing, so earlier
  // values stay until a matching theme overwrites them.
  if (_visual.get() != selected) return;
  using platform::RenderSettings;
  RenderSettings::skyColor = skyColor;
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  // The sun is optional; without one only the render settings change.
  if (platform::Light* sun = _sun.Get()) {
    sun->color = sunColor;
    sun->intensity = sunIntensity;
    sun->transform()->SetLocalEulerAngles(sunRotation);
  }
}

}  // namespace meta

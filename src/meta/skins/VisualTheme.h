#pragma once
#include "meta/skins/VisualData.h"
#include "platform/data/AssetRef.h"
#include "platform/math/Math.h"
#include "platform/render/Light.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace meta {

// The scene-wide look of one visual variant: sky, ambient light, fog and the sun (colour, strength
// and direction). While its
// variant is selected (from its creation on and at every change) it puts its values in place.
class VisualTheme : public platform::Behaviour {
  PT_REFLECT(meta, VisualTheme)

 public:
  platform::AssetRef<VisualData> _visual;
  platform::Color skyColor{0.62f, 0.8f, 0.95f, 1.f};
  platform::Color ambientLight{0.45f, 0.47f, 0.5f, 1.f};
  bool fog = false;
  platform::Color fogColor{0.62f, 0.8f, 0.95f, 1.f};
  float fogStartDistance = 30.f;
  float fogEndDistance = 120.f;
  platform::Ref<platform::Light> _sun;
  platform::Color sunColor{1.f, 0.96f, 0.88f, 1.f};
  float sunIntensity = 0.75f;
  platform::Vec3 sunRotation{50.f, 35.f, 0.f};  // Euler degrees: how high and from where the sun shines

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnChangeVisual(VisualData* selected);
};

}  // namespace meta

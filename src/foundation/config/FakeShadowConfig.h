#pragma once
#include "foundation/config/ObjectConfig.h"
#include "platform/data/CurveCodec.h"
#include "platform/data/FieldCodecs.h"
#include "platform/math/AnimationCurve.h"

namespace foundation {

// Blob shadows: how high above the ground they float and how they shrink with height.
class FakeShadowConfig : public ObjectConfig {
  PT_REFLECT(foundation, FakeShadowConfig)

 public:
  float YOffset = 0.1f;
  platform::AnimationCurve ScaleByDistance;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("YOffset", YOffset);
    v.Field("ScaleByDistance", ScaleByDistance);
  }
};

}  // namespace foundation

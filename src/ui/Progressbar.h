#pragma once

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// A bar that shows progress by stretching `bar` along x from the scale it had when the component
// started; `barBg` is shown once there is any progress.
class Progressbar : public utilities::ExtendedMono {
  PT_REFLECT(ui, Progressbar)

 public:
  platform::Ref<platform::GameObject> bar;
  platform::Ref<platform::GameObject> barBg;
  platform::Vec3 initBarScale{1.f};
  float maxPoints = 0.f;
  float curPoints = 0.f;

  // A new range and value; a curPoints of -1 means full.
  void SetupProgressbar(float maxPoints, float curPoints);
  void UpdateProgressbar(float points);

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace ui

#pragma once
#include <functional>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

namespace world {

// Shows its object by scaling it up to the scale it had on first activation, hides it by
// scaling it to zero. A show or hide cuts off the one still running.
class ProcScaleChanger : public platform::Behaviour {
  PT_REFLECT(world, ProcScaleChanger)

 public:
  platform::Vec3 initScale{1.f};
  float showDuration = 0.8f;
  float hideDuration = 0.8f;
  bool isHidden = false;

  // Nothing (and no callback) when already shown. The show lasts showDuration plus a random
  // -0.1 to 1.5 s, so bubbles of a crowd do not pop in together.
  void ShowSmoothly(std::function<void()> onComplete = nullptr);
  // Nothing (and no callback) when already hidden.
  void HideSmoothly(std::function<void()> onComplete = nullptr);

  void OnEnable() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void RecordInitScale();
  void ScaleTo(platform::Vec3 scale, float duration, std::function<void()> onComplete);

  bool _initScaleRecorded = false;
  platform::Tween _tween;
};

}  // namespace world

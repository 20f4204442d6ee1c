/*
 * Adds the components, show/hide roots, transform effects and views of this namespace to the
 * registry it is given. Roots and effects are not components: they sit in Poly fields, where data
 * names the concrete type to build. A chained Method call pairs a string with a member function,
 * which lets data bind to that call. The string is written separately from the C++ name, so
 * renaming the function leaves the string, and the data that uses it, unchanged.
 */
#include "utilities/RegisterTypes.h"

#include "platform/data/TypeRegistry.h"
#include "utilities/AnimatorRoot.h"
#include "utilities/CanvasGroupRoot.h"
#include "utilities/FaceCamera.h"
#include "utilities/PopScale.h"
#include "utilities/PrefabsCreator.h"
#include "utilities/RootBehavior.h"
#include "utilities/SysUtils.h"
#include "utilities/TransformRoot.h"
#include "utilities/TransformTweener.h"
#include "utilities/TriggerProvider.h"
#include "utilities/views/DigitalIntCounter.h"
#include "utilities/views/FallingIntCounter.h"
#include "utilities/views/FallingText.h"
#include "utilities/views/FloatProcessor.h"
#include "utilities/views/FloatTextView.h"
#include "utilities/views/FloatView.h"
#include "utilities/views/ImageFillView.h"
#include "utilities/views/IntCounterView.h"
#include "utilities/views/PercentageView.h"
#include "utilities/views/RangeView.h"
#include "utilities/views/SemicircleWithArrowView.h"
#include "utilities/views/SliderView.h"
#include "utilities/views/TweenImageFillView.h"
#include "utilities/views/ViewBase.h"

namespace utilities {

void RegisterTypes(platform::TypeRegistry& registry) {
  // utilities
  registry.Add<AnimatorRoot>();
  registry.Add<CanvasGroupRoot>();
  registry.Add<FaceCamera>();
  // Both calls can arrive at any point of a pop: Pop carries on from the size reached, and Stop
  // returns early when nothing is running.
  registry.Add<PopScale>().Method("Pop", &PopScale::Pop).Method("Stop", &PopScale::Stop);
  registry.Add<PrefabsCreator>();
  // The bound calls take no arguments, so no completion can be passed through them. ForceEnable is
  // the one to bind when the show should play again on a root that is already active, since Enable
  // skips it.
  registry.Add<RootBehavior>()
      .Method("Enable", &RootBehavior::Enable)
      .Method("Disable", &RootBehavior::Disable)
      .Method("ForceEnable", &RootBehavior::ForceEnable)
      .Method("DisableInstantly", &RootBehavior::DisableInstantly);
  registry.Add<SysUtils>();
  // Chosen by type name for a RootProvider field, such as the one in RootBehavior.
  registry.Add<TransformRoot>();
  // This effect and the next fill the activation and deactivation slots of TransformRoot.
  registry.Add<LocalMoveTransform>();
  registry.Add<ScaleTransform>();
  registry.Add<AnimationTriggerProvider>()
      .Method("OnStarted", &AnimationTriggerProvider::OnStarted)
      .Method("OnCompleted", &AnimationTriggerProvider::OnCompleted);
  registry.Add<DelayTriggerProvider>();

  // utilities/views
  registry.Add<DigitalIntCounter>().Method("SetTextToComponent", &DigitalIntCounter::SetTextToComponent);
  registry.Add<FallingIntCounter>();
  registry.Add<FallingText>();
  registry.Add<Clamp01Float>();
  registry.Add<ClampFloatInRange>();
  registry.Add<NormalizeFloat>();
  registry.Add<FloatTextView>();
  registry.Add<FloatView>().Method("SetValue", &FloatView::SetValue).Method("Clear", &FloatView::Clear);
  registry.Add<DirectionalFloatView>().Method("ChangeDirection", &DirectionalFloatView::ChangeDirection);
  registry.Add<ImageFillView>();
  registry.Add<CircleFillView>();
  registry.Add<SemicircleFillView>();
  registry.Add<IntCounterView>()
      .Method("UpdateValue", &IntCounterView::UpdateValue)
      .Method("SetValue", &IntCounterView::SetValue);
  registry.Add<DirectIntCounterView>();
  registry.Add<PercentageView>();
  registry.Add<RangeView>();
  registry.Add<RangeTextView>();
  registry.Add<SemicircleWithArrowView>();
  registry.Add<SliderView>();
  registry.Add<TweenImageFillView>().Method("SetValueInstantly", &TweenImageFillView::SetValueInstantly);
  registry.Add<ViewBase>().Method("Enable", &ViewBase::Enable).Method("Disable", &ViewBase::Disable);
}

}  // namespace utilities

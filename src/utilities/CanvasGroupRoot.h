#pragma once
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "utilities/RootProvider.h"

namespace utilities {

// Shows and hides a user-interface group by fading its opacity and switching its object.
// While a fade runs, IsActive reads the state the fade is heading to, so an Enable during a
// fade-out (or a Disable during a fade-in) reverses it instead of being ignored. Fades run on
// unscaled time, so a window shows and hides over a paused game too.
class CanvasGroupRoot : public RootProvider {
  PT_REFLECT(utilities, CanvasGroupRoot)

 public:
  CanvasGroupRoot() = default;
  CanvasGroupRoot(const CanvasGroupRoot&) = delete;
  CanvasGroupRoot& operator=(const CanvasGroupRoot&) = delete;
  ~CanvasGroupRoot() override;

  bool IsActive() const override;
  platform::GameObject* Root() const override;
  void DisableInstantly() override;
  void EnableInternal(std::function<void()> onComplete) override;
  void DisableInternal(std::function<void()> onComplete) override;
  void Reset(platform::GameObject* parent) override;
  void Fields(platform::FieldVisitor& v) override;

  // Opacity 1 and active, without a fade.
  void EnableInstantly();
  void SetCanvasGroup(platform::CanvasGroup* group) { _canvasGroup = platform::Ref<platform::CanvasGroup>(group); }
  void SetAnimationDuration(float seconds) { _animationDuration = seconds; }

 private:
  void StartFade(float to, bool show, std::function<void()> onComplete);
  void StopFade();

  platform::Ref<platform::CanvasGroup> _canvasGroup;
  float _animationDuration = 0.2f;

  platform::Tween _fade;
  bool _targetShown = false;  // where the running fade is heading
};

}  // namespace utilities

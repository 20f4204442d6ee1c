#pragma once
#include "platform/data/Poly.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "utilities/RootProvider.h"
#include "utilities/TransformTweener.h"

namespace utilities {

// Shows and hides an object by its active flag, with optional transform effects on the way in
// and out. Without an effect, completions run at once.
class TransformRoot : public RootProvider {
  PT_REFLECT(utilities, TransformRoot)

 public:
  bool IsActive() const override;
  platform::GameObject* Root() const override;
  // Plays the deactivation effect when one is set; the object goes inactive when it ends.
  void DisableInstantly() override { DisableInternal(nullptr); }
  void EnableInternal(std::function<void()> onComplete) override;
  void DisableInternal(std::function<void()> onComplete) override;
  void Reset(platform::GameObject* parent) override;
  void Fields(platform::FieldVisitor& v) override;

  void SetRoot(platform::Transform* root) { _root = platform::Ref<platform::Transform>(root); }
  void SetEffects(platform::Poly<TransformTweener> activation, platform::Poly<TransformTweener> deactivation) {
    _activationEffect = std::move(activation);
    _deactivationEffect = std::move(deactivation);
  }

 private:
  platform::Ref<platform::Transform> _root;
  platform::Poly<TransformTweener> _activationEffect;
  platform::Poly<TransformTweener> _deactivationEffect;
};

}  // namespace utilities

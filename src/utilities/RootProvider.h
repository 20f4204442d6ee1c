#pragma once
#include <functional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace utilities {

// Shows and hides a part of the scene, optionally animated. Held by components as a typed value
// (platform::Poly<RootProvider>) so data picks the kind: { "type": "TransformRoot", ... }.
class RootProvider : public platform::Reflected {
 public:
  virtual bool IsActive() const = 0;
  // The scene object shown and hidden (null while the root is not set).
  virtual platform::GameObject* Root() const = 0;
  virtual void DisableInstantly() = 0;
  virtual void EnableInternal(std::function<void()> onComplete) = 0;
  virtual void DisableInternal(std::function<void()> onComplete) = 0;
  // Fills the fields from `parent` (its object or descendants), as an editor reset would.
  virtual void Reset(platform::GameObject* parent) = 0;

  // Shows the root unless it is already shown; in that case onComplete is not called.
  void Enable() { Enable(nullptr); }
  void Enable(std::function<void()> onComplete);
  // Shows the root even when it is already shown (the effect plays again, onComplete runs).
  void ForceEnable(std::function<void()> onComplete = nullptr);
  // Hides the root unless it is already hidden; in that case onComplete is not called.
  void Disable() { Disable(nullptr); }
  void Disable(std::function<void()> onComplete);

 protected:
  // Runs a completion under the guard (completions given to roots may come from anywhere).
  static void Complete(const std::function<void()>& onComplete);
};

}  // namespace utilities

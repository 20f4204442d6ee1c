#pragma once
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "utilities/RootProvider.h"

namespace utilities {

// A widget that shows a value, with a root that shows and hides it.
class ViewBase : public platform::Behaviour {
  PT_REFLECT(utilities, ViewBase)

 public:
  platform::Poly<RootProvider> Root;

  // Show and hide the root (nothing happens without one).
  virtual void Enable();
  virtual void Disable();

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace utilities

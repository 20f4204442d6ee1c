#pragma once
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "utilities/RootProvider.h"

namespace utilities {

// A component that carries one show/hide root and plays its show whenever it becomes active.
class RootBehavior : public platform::Behaviour {
  PT_REFLECT(utilities, RootBehavior)

 public:
  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_root", _root); }

  void Enable();
  void Disable();
  void ForceEnable();
  void DisableInstantly();

  RootProvider* root() const { return _root.get(); }
  void SetRoot(platform::Poly<RootProvider> root) { _root = std::move(root); }

 private:
  platform::Poly<RootProvider> _root;
};

}  // namespace utilities

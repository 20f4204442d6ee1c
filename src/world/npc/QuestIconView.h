#pragma once
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "utilities/RootProvider.h"

namespace world {

// A quest icon whose root is shown on first activation.
class QuestIconView : public platform::Behaviour {
  PT_REFLECT(world, QuestIconView)

 public:
  platform::Poly<utilities::RootProvider> Root;

  void Start() override {
    if (Root) Root->Enable();
  }
  void Fields(platform::FieldVisitor& v) override { v.Field("Root", Root); }
};

}  // namespace world

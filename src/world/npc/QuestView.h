#pragma once
#include "platform/scene/Behaviour.h"

namespace world {

// Marks a quest's view in the interface; no behaviour of its own.
class QuestView : public platform::Behaviour {
  PT_REFLECT(world, QuestView)

 public:
  void Fields(platform::FieldVisitor&) override {}
};

}  // namespace world

#pragma once
#include "platform/scene/Behaviour.h"

namespace world {

// Marks the object a quest points at; no behaviour of its own.
class QuestGoal : public platform::Behaviour {
  PT_REFLECT(world, QuestGoal)

 public:
  void Fields(platform::FieldVisitor&) override {}
};

}  // namespace world

#pragma once
#include "platform/scene/Behaviour.h"

namespace utilities {

// Keeps the object turned the way the main camera looks, so a world-space sign or bubble reads
// face-on from wherever its owner stands or turns.
class FaceCamera : public platform::Behaviour {
  PT_REFLECT(utilities, FaceCamera)

 public:
  void LateUpdate() override;
};

}  // namespace utilities

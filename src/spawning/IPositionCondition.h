#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"

namespace spawning {

// A test a candidate spawn position must pass; held as a typed value in data.
class IPositionCondition : public platform::Reflected {
 public:
  virtual bool IsMet(platform::Vec3 position) const = 0;
};

}  // namespace spawning

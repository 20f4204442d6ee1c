#pragma once
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Lays its children out in a row, left to right (right to left with reverseArrangement).
class HorizontalLayoutGroup : public LayoutGroup {
  PT_REFLECT(platform, HorizontalLayoutGroup)

 public:
  bool isVertical() const override { return false; }
};

}  // namespace platform

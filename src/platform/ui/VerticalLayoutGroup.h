#pragma once
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Lays its children out in a column, top to bottom (bottom to top with reverseArrangement).
class VerticalLayoutGroup : public LayoutGroup {
  PT_REFLECT(platform, VerticalLayoutGroup)

 public:
  bool isVertical() const override { return true; }
};

}  // namespace platform

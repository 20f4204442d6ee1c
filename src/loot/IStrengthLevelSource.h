#pragma once

namespace loot {

// The carrying-strength upgrade's current level, as the stack's tray needs it.
class IStrengthLevelSource {
 public:
  virtual ~IStrengthLevelSource() = default;
  virtual int GetLocalLevel() const = 0;
};

}  // namespace loot

#pragma once

namespace loot {

// Pays out currency pickups for sold goods.
class ILootPayout {
 public:
  virtual ~ILootPayout() = default;
  // `count` copies of the reward pickup, each worth `value`.
  virtual void PayValue(int count, int value) = 0;
  // `count` pickups drawn at random from the payer's own templates, at their own values.
  virtual void PayFromTemplates(int count) = 0;
};

}  // namespace loot

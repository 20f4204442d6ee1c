#pragma once
#include <cstdint>

#include "meta/IPrice.h"

namespace meta {

// Paid with progress: buyable once the player has won at least _requiresVictories games.
class GameProgressionPrice : public IPrice {
  PT_REFLECT(meta, GameProgressionPrice)

 public:
  std::int64_t Count() const override { return 0; }
  bool IsCanBuy() const override;
  void Buy() override {}

  void SetRequiresVictories(std::int64_t value) { _requiresVictories = value; }
  void Fields(platform::FieldVisitor& v) override { v.Field("_requiresVictories", _requiresVictories); }

 private:
  std::int64_t _requiresVictories = 4;
};

}  // namespace meta

#pragma once
#include "meta/IPrice.h"

namespace meta {

// Paid with progress: buyable once the player has won at least _requiresVictories games.
class GameProgressionPrice : public IPrice {
  PT_REFLECT(meta, GameProgressionPrice)

 public:
  int Count() const override { return 0; }
  bool IsCanBuy() const override;
  void Buy() override {}

  void SetRequiresVictories(int value) { _requiresVictories = value; }
  void Fields(platform::FieldVisitor& v) override { v.Field("_requiresVictories", _requiresVictories); }

 private:
  int _requiresVictories = 4;
};

}  // namespace meta

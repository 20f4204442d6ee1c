#pragma once
#include "meta/IReward.h"

namespace meta {

// Moves the progress towards the next skin by the configured share of one completed level.
class NextSkinLevelProgressReward : public IReward {
  PT_REFLECT(meta, NextSkinLevelProgressReward)

 public:
  void TakeReward() override;
};

}  // namespace meta

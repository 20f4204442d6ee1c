#pragma once
#include <memory>
#include <vector>

#include "meta/IReward.h"
#include "platform/data/Poly.h"

namespace meta {

// Several rewards taken in order; unlockable ones that are locked already are skipped.
class ChestReward : public IReward {
  PT_REFLECT(meta, ChestReward)

 public:
  std::vector<platform::Poly<IReward>> Rewards;

  void TakeReward() override;
  void Add(std::unique_ptr<IReward> reward) { Rewards.emplace_back(std::move(reward)); }
  void Fields(platform::FieldVisitor& v) override { v.Field("Rewards", Rewards); }
};

}  // namespace meta

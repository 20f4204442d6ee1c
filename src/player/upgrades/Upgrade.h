#pragma once
#include "meta/IReward.h"

namespace player {

// The data of one level of a levelled upgrade; subclasses add the fields. Taking it as a reward
// does nothing: the holder's Upgraded notification is what readers hear.
class Upgrade : public meta::IReward {
 public:
  void TakeReward() override {}
};

}  // namespace player

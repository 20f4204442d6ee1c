#pragma once
#include <functional>

#include "loot/ITakeable.h"

namespace loot {

class Loot;

// Shows a freshly taken item arriving at its collector; onComplete hears when it has arrived.
class ILootCollectionPresenter {
 public:
  virtual ~ILootCollectionPresenter() = default;
  virtual void OnTook(Loot* item, std::function<void(ITakeable*)> onComplete) = 0;
};

}  // namespace loot

#pragma once
#include <string>

namespace platform {
class Engine;
}

namespace app {

// Where every item of the running scene is: in one storage (a pallet's pile, the carried stack,
// a receiver's goods) or loose (flying to a hand or a receiver, or lying on the ground). An item
// held by two storages at once is a fault; the soak script runs this check over hours of play.
struct ItemAudit {
  int stored = 0;
  int loose = 0;
  std::string problem;  // empty when every item is in one place

  static ItemAudit Check(platform::Engine& engine);
  std::string Summary() const;
};

}  // namespace app

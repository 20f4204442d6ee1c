#pragma once
#include <functional>

#include "loot/IDroppable.h"

namespace loot {

class Loot;

// Shows an item leaving (or reaching) something; onComplete hears when the hand-over is done.
class ILootDropPresenter {
 public:
  virtual ~ILootDropPresenter() = default;
  virtual void OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) = 0;
  // Whether OnDrop can hand the item over now. The carried stack's hands can release only the
  // items a tower holds; an item still flying towards them is not theirs to give yet.
  virtual bool CanRelease(const Loot&) const { return true; }
  // Whether OnDrop calls its completion before it returns, or never: the caller may then pass a
  // completion that holds what lives on its own stack.
  virtual bool HandsOverAtOnce() const { return false; }
};

}  // namespace loot

#pragma once
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Action.h"
#include "player/upgrades/Upgrade.h"

namespace player {

template <class T>
class UpgradeContainer;

// A list of levels with the current one, announcing every change of the current level.
class IUpgradeHolder {
 public:
  virtual ~IUpgradeHolder() = default;

  // The levels (named apart from the Upgrades<T> holder, which C++ would not allow).
  virtual std::vector<Upgrade*> GetUpgrades() const = 0;
  virtual int CurrentUpgradeIndex() const = 0;
  // Clamped to the list, stored, then Upgraded is raised with the current level.
  virtual void SetCurrentUpgradeIndex(int index) = 0;
  // The level at the current index, or null without levels.
  virtual Upgrade* CurrentUpgrade() const = 0;

  virtual void AddUpgradedListener(platform::Action<Upgrade*> listener) = 0;
  virtual void RemoveUpgradedListener(const platform::Action<Upgrade*>& listener) = 0;

  // A typed view of this holder. Throws std::logic_error where the holder offers none.
  template <class T>
  std::unique_ptr<UpgradeContainer<T>> GetContainer() {
    if (!SupportsContainers()) throw std::logic_error("GetContainer is not implemented for this upgrade holder");
    return std::make_unique<UpgradeContainer<T>>(this);
  }

 protected:
  virtual bool SupportsContainers() const { return true; }
};

// The index bounded by a list of `count` levels (0 for an empty one).
inline int ClampUpgradeIndex(int index, int count) {
  return index < 0 || count == 0 ? 0 : (index >= count ? count - 1 : index);
}

}  // namespace player

/*
 * Holds upgrade levels in memory and reports the current one as T or as the base Upgrade. Setting
 * the index bounds it, then raises the typed event and after it the untyped one with the same
 * level. The levels are raw pointers that this class does not delete, so their owner must keep
 * them alive while they are used here.
 */
#pragma once
#include <vector>

#include "player/upgrades/IUpgradeHolder.h"
#include "utilities/Event.h"

namespace player {

// A plain list of levels of type T with the current index (kept in memory).
template <class T>
class Upgrades : public IUpgradeHolder {
 public:
  Upgrades(std::vector<T*> levels, int startIndex) : _array(std::move(levels)), _currentUpgradeIndex(startIndex) {}

  const std::vector<T*>& Array() const { return _array; }
  utilities::Event<T*> Upgraded;

  std::vector<Upgrade*> GetUpgrades() const override { return {_array.begin(), _array.end()}; }
  int CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
  // Listeners are notified even when the index stays the same, and get null when there are no
  // levels.
  void SetCurrentUpgradeIndex(int index) override {
    _currentUpgradeIndex = ClampUpgradeIndex(index, static_cast<int>(_array.size()));
    T* current = Current();
    Upgraded.Invoke(current);
    _untyped.Invoke(current);
  }
  Upgrade* CurrentUpgrade() const override { return Current(); }
  void AddUpgradedListener(platform::Action<Upgrade*> listener) override { _untyped.Add(std::move(listener)); }
  void RemoveUpgradedListener(const platform::Action<Upgrade*>& listener) override { _untyped.Remove(listener); }

 protected:
  bool SupportsContainers() const override { return false; }

 private:
  T* Current() const {
    if (_array.empty()) return nullptr;
    return _array[static_cast<std::size_t>(ClampUpgradeIndex(_currentUpgradeIndex, static_cast<int>(_array.size())))];
  }

  std::vector<T*> _array;
  int _currentUpgradeIndex = 0;
  utilities::Event<Upgrade*> _untyped;
};

}  // namespace player

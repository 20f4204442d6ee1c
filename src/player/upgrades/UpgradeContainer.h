#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "player/upgrades/IUpgradeHolder.h"
#include "utilities/Event.h"

namespace player {

// A typed view of another holder: its levels as T, and its notifications re-raised as T. A level
// of another class fails with std::bad_cast ("invalid conversion"). Index and current level are
// the holder's.
template <class T>
class UpgradeContainer {
 public:
  explicit UpgradeContainer(IUpgradeHolder* holder) : _holder(holder) {
    for (Upgrade* upgrade : holder->GetUpgrades()) _upgrades.push_back(Convert(upgrade));
    _holder->AddUpgradedListener(platform::Action<Upgrade*>(this, &UpgradeContainer::OnUpgraded));
  }
  ~UpgradeContainer() {
    _holder->RemoveUpgradedListener(platform::Action<Upgrade*>(this, &UpgradeContainer::OnUpgraded));
  }
  UpgradeContainer(const UpgradeContainer&) = delete;
  UpgradeContainer& operator=(const UpgradeContainer&) = delete;

  const std::vector<T*>& Upgrades() const { return _upgrades; }
  int CurrentUpgradeIndex() const { return _holder->CurrentUpgradeIndex(); }
  void SetCurrentUpgradeIndex(int index) { _holder->SetCurrentUpgradeIndex(index); }
  // The holder's current level when it is a T, else null.
  T* CurrentUpgrade() const { return dynamic_cast<T*>(_holder->CurrentUpgrade()); }

  utilities::Event<T*> Upgraded;
  // Untyped listeners go straight to the holder.
  void AddUpgradedListener(platform::Action<Upgrade*> listener) { _holder->AddUpgradedListener(std::move(listener)); }
  void RemoveUpgradedListener(const platform::Action<Upgrade*>& listener) { _holder->RemoveUpgradedListener(listener); }

 private:
  static T* Convert(Upgrade* upgrade) {
    if (!upgrade) return nullptr;
    T* typed = dynamic_cast<T*>(upgrade);
    if (!typed) throw std::bad_cast();
    return typed;
  }
  void OnUpgraded(Upgrade* upgrade) { Upgraded.Invoke(Convert(upgrade)); }

  IUpgradeHolder* _holder;
  std::vector<T*> _upgrades;
};

}  // namespace player

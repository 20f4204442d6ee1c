/*
 * Lets a scene component serve as an upgrade holder: the levels and the index live here, and the
 * listener methods of the interface forward to the one Upgraded event.
 */
#pragma once
#include <vector>

#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "player/upgrades/IUpgradeHolder.h"
#include "player/upgrades/UpgradeContainer.h"
#include "utilities/Event.h"

namespace player {

// A list of levels set in the scene, with the current index kept in the component.
class MonoUpgrades : public platform::Behaviour, public IUpgradeHolder {
  PT_REFLECT(player, MonoUpgrades)

 public:
  std::vector<platform::Poly<Upgrade>> Upgrades;
  // Public, so listeners added here directly and those added through the interface share one list.
  utilities::Event<Upgrade*> Upgraded;

  std::vector<Upgrade*> GetUpgrades() const override;
  int CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
  void SetCurrentUpgradeIndex(int index) override;
  Upgrade* CurrentUpgrade() const override;
  void AddUpgradedListener(platform::Action<Upgrade*> listener) override { Upgraded.Add(std::move(listener)); }
  void RemoveUpgradedListener(const platform::Action<Upgrade*>& listener) override { Upgraded.Remove(listener); }

  void Fields(platform::FieldVisitor& v) override;

 private:
  // Private, so other classes go through SetCurrentUpgradeIndex, whose contract is to clamp the
  // index and announce the level.
  int _currentUpgradeIndex = 0;
};

}  // namespace player

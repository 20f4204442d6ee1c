/*
 * Keeps an ability's level in the preferences and drives the subclass that applies it. Awake
 * applies the saved level, then subscribes Upgrade to the bus event. Each upgrade reads the saved
 * level afresh, so no copy is held here.
 */
#include "player/upgrades/UpgradeBehavior.h"

#include <algorithm>

#include "foundation/events/EventManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace player {

int UpgradeBehavior::Level() const { return platform::Prefs::GetInt(PrefsKey(), 0); }

void UpgradeBehavior::SetLevel(int level) { platform::Prefs::SetInt(PrefsKey(), level); }

// MaxLevel() can be -1 for an empty table; raising it to 0 keeps std::clamp's upper limit from
// falling below its lower one.
int UpgradeBehavior::ClampLevel(int level) const { return std::clamp(level, 0, std::max(MaxLevel(), 0)); }

void UpgradeBehavior::Refresh() {
  const int saved = Level();
  const int level = ClampLevel(saved);
  if (level != saved)
    platform::Log::Warning(DescribeForLog() + ": saved level " + std::to_string(saved) + " under \"" + PrefsKey() +
                           "\" is outside levels 0.." + std::to_string(std::max(MaxLevel(), 0)) + "; using level " +
                           std::to_string(level));
  SetLevelInternal(level);
}

void UpgradeBehavior::Upgrade() {
  // Counts from the bounded level: 7 saved with a last level of 4 reads as 4, so nothing is
  // applied or saved.
  const int current = AppliedLevel();
  if (current >= MaxLevel()) {
    platform::Log::Warning(DescribeForLog() + ": already at its last level " + std::to_string(current));
    return;
  }
  // Applied before it is saved: a level that cannot be applied is never saved.
  SetLevelInternal(current + 1);
  SetLevel(current + 1);
  _onUpgraded.Invoke();
}

void UpgradeBehavior::Awake() {
  Refresh();
  foundation::AddTo(
      foundation::EventManager::Add(UpgradeEvent(), foundation::NoArgAction(this, &UpgradeBehavior::Upgrade)),
      _disposable);
}

}  // namespace player

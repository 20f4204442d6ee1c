#pragma once
#include <string>
#include <string_view>

#include "foundation/events/EventDisposal.h"
#include "foundation/events/EventKeys.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace player {

// Base of the character's upgradable abilities. The level is the integer saved under
// "upgrades.<KeyPostfix>" (0 until something is stored). When created the behaviour applies the
// saved level and listens to its bus event; each event raises the level by one.
//
// A saved level outside the behaviour's table is applied as the nearest level the table has
// (with a warning) and left as saved, so a later table that reaches it restores it.
class UpgradeBehavior : public platform::Behaviour {
 public:
  static constexpr std::string_view InternalKey = "upgrades";

  std::string PrefsKey() const { return std::string(InternalKey) + "." + std::string(KeyPostfix()); }
  // The saved level.
  int Level() const;
  void SetLevel(int level);
  // The level in use: the saved one, bounded by the table.
  int AppliedLevel() const { return ClampLevel(Level()); }
  // The highest level the behaviour's table covers.
  virtual int MaxLevel() const = 0;

  // One level up: applied, then saved, then _onUpgraded. Nothing at the last level.
  void Upgrade();
  // Applies the saved level again.
  void Refresh();

  platform::CallbackList<>& onUpgraded() { return _onUpgraded; }

  void Awake() override;
  void OnDestroy() override { _disposable.Dispose(); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_onUpgraded", _onUpgraded); }

 protected:
  virtual std::string_view KeyPostfix() const = 0;
  virtual foundation::MetaEvents UpgradeEvent() const = 0;
  virtual void SetLevelInternal(int level) = 0;

  int ClampLevel(int level) const;

 private:
  platform::CallbackList<> _onUpgraded;
  foundation::EventDisposal _disposable;
};

}  // namespace player

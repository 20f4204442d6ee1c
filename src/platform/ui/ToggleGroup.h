#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace platform {

class Toggle;

// Keeps at most one of its toggles on: switching one on switches the others off. Unless
// allowSwitchOff is set, the toggle that is on cannot be switched off by the player, and on
// Start a group with none on switches its first toggle on. Toggles join while they are active
// and enabled.
class ToggleGroup : public Behaviour {
  PT_REFLECT(platform, ToggleGroup)

 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Switches every other toggle of the group off (their onValueChanged runs when sendCallback).
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  Toggle* GetFirstActiveToggle() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // With allowSwitchOff unset: none on switches the first on; several on keep only the first.
  void EnsureValidState();
  int toggleCount() const { return static_cast<int>(_toggles.size()); }

  void Fields(FieldVisitor& v) override;
  void Start() override;

 private:
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace platform

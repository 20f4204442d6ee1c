/*
 * Holds the member list of a toggle group and enforces which members are on. Toggles are kept as
 * Ref entries that can turn null, so every loop tests them before use. Loops that switch toggles
 * run over a copy or a separate list, because a callback may change _toggles meanwhile.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::Fields(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (const auto& t : _toggles)
    if (t.Get() == toggle) return;
  // Registration order matters: the first entry that is on wins in GetFirstActiveToggle, and the
  // first entry is the default in EnsureValidState.
  _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Entries whose toggle is gone are dropped in the same pass.
  std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // A copy: the others' callbacks may join or leave toggles.
  const std::vector<Ref<Toggle>> toggles = _toggles;
  for (const auto& ref : toggles) {
    Toggle* t = ref.Get();
    if (!t || t == toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const auto& t : _toggles)
    if (t && t->isOn()) return t.Get();
  return nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& t : _toggles)
    if (t && t->isOn()) on.push_back(t.Get());
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // allowSwitchOff reads true while the loop and its callbacks run; the old value returns
  // afterwards.
  const bool old = allowSwitchOff;
  allowSwitchOff = true;
  const std::vector<Ref<Toggle>> toggles = _toggles;
  for (const auto& ref : toggles) {
    if (Toggle* t = ref.Get()) {
      if (sendCallback)
        t->SetIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  // Null entries go first, so that front() below is a live toggle.
  std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
  if (allowSwitchOff || _toggles.empty()) return;
  Toggle* first = GetFirstActiveToggle();
  if (!first) {
    _toggles.front()->SetIsOn(true);
    return;
  }
  for (Toggle* t : ActiveToggles())
    if (t != first) t->SetIsOn(false);
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace platform

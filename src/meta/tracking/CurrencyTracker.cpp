/*
 * Mirrors currency counts into VariableTracker: OnEnable() attaches a listener per entry, Start()
 * stores the counts before any change happens, and OnDisable() detaches the listeners.
 */
#include "meta/tracking/CurrencyTracker.h"

#include "meta/tracking/VariableTracker.h"
#include "platform/data/TypeRegistry.h"

namespace meta {

std::string CurrencyTracker::KeyOf(const Entry& entry) const {
  if (entry.isUseCustomName) return KeyPrefix + entry.name;
  return KeyPrefix + (entry.Data ? entry.Data->name : std::string());
}

void CurrencyTracker::Store(const Entry& entry) const {
  if (entry.Data) VariableTracker::UpdateValue(KeyOf(entry), entry.Data->Count());
}

void CurrencyTracker::OnEnable() {
  _listeners.clear();
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    // Captures the index and looks the entry up on each change, so Entries must keep its order and
    // length while active.
    platform::Action<std::int64_t> listener([this, i](std::int64_t) { Store(Entries[i]); });
    // Added even for an entry without a currency, so listener i belongs to entry i in OnDisable().
    _listeners.push_back(listener);
    if (Entries[i].Data) Entries[i].Data->CountChanged().AddListener(listener);
  }
}

void CurrencyTracker::Start() {
  for (const Entry& entry : Entries) Store(entry);
}

void CurrencyTracker::OnDisable() {
  for (std::size_t i = 0; i < _listeners.size() && i < Entries.size(); ++i)
    if (Entries[i].Data) Entries[i].Data->CountChanged().RemoveListener(_listeners[i]);
  _listeners.clear();
}

}  // namespace meta

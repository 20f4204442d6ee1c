/*
 * Keeps preferences in a map that LoadAll copies out and Commit changes directly, with no disk
 * access.
 */
#include "platform/prefs/MemoryPrefs.h"

namespace platform {

MemoryPrefs::MemoryPrefs(const std::vector<PrefEntry>& initial) {
  // When a key occurs twice, the later entry wins.
  for (const PrefEntry& e : initial) _values[e.key] = PrefValue{e.kind, e.intValue, e.floatValue, e.text};
}

MemoryPrefs::MemoryPrefs(const std::vector<PrefEntry>& initial, std::string notSavingReason) : MemoryPrefs(initial) {
  _notSavingReason = std::move(notSavingReason);
}

std::vector<PrefEntry> MemoryPrefs::LoadAll() {
  std::vector<PrefEntry> entries;
  entries.reserve(_values.size());
  for (const auto& [key, v] : _values) entries.push_back({key, v.kind, v.intValue, v.floatValue, v.text});
  return entries;
}

bool MemoryPrefs::Commit(bool deleteAll, std::span<const PrefChange> changes) {
  // Clearing comes first so that values written after a delete-all, in the same batch, survive.
  if (deleteAll) _values.clear();
  for (const PrefChange& c : changes) {
    // A null value means delete; deleting an unknown key does nothing.
    if (c.value) {
      auto it = _values.find(c.key);
      if (it == _values.end())
        _values.emplace(std::string(c.key), *c.value);
      else
        it->second = *c.value;
    } else if (auto it = _values.find(c.key); it != _values.end()) {
      _values.erase(it);
    }
  }
  return true;
}

}  // namespace platform

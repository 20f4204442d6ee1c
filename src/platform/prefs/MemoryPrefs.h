#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace platform {

// A store that lives only as long as the process: the default backend and the one for tests.
// It can start with entries, as if they had been saved by an earlier run.
class MemoryPrefs final : public PrefsStore {
 public:
  MemoryPrefs() = default;
  explicit MemoryPrefs(const std::vector<PrefEntry>& initial);
  // Stands in for a file that cannot be written: `notSavingReason` says why nothing is kept.
  MemoryPrefs(const std::vector<PrefEntry>& initial, std::string notSavingReason);

  std::vector<PrefEntry> LoadAll() override;
  bool Commit(bool deleteAll, std::span<const PrefChange> changes) override;
  std::string_view NotSavingReason() const override { return _notSavingReason; }

 private:
  std::map<std::string, PrefValue, std::less<>> _values;
  std::string _notSavingReason;
};

}  // namespace platform

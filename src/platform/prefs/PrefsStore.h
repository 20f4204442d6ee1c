#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The numbers are what a backend stores in its kind column.
enum class PrefKind { Int = 0, Float = 1, Text = 2 };

// One typed preference value. Only the field of its kind is meaningful. Ints are 64-bit; values
// written through the 32-bit calls are the same numbers in the same kind.
struct PrefValue {
  PrefKind kind = PrefKind::Int;
  std::int64_t intValue = 0;
  float floatValue = 0.f;
  std::string text;
};

// A stored key with its value. Fields of the other kinds are zero / empty.
struct PrefEntry {
  std::string key;
  PrefKind kind = PrefKind::Int;
  std::int64_t intValue = 0;
  float floatValue = 0.f;
  std::string text;
};

// One pending write handed to a store: an upsert, or a delete when value is null.
// Both point into the facade's memory and are valid only during Commit.
struct PrefChange {
  std::string_view key;
  const PrefValue* value = nullptr;
};

// A persistence backend behind the Prefs facade. The facade holds every value in memory: a
// store is read in full once, when it is selected, and afterwards only receives batches.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // Every stored entry, in any order.
  virtual std::vector<PrefEntry> LoadAll() = 0;

  // Applies one batch atomically: when deleteAll is set every stored key is removed first,
  // then the changes are applied in order. Returns false when nothing could be applied; the
  // facade keeps the batch and offers it again on the next flush.
  virtual bool Commit(bool deleteAll, std::span<const PrefChange> changes) = 0;

  // Why this store does not keep what it is given past the run, or empty when it does.
  virtual std::string_view NotSavingReason() const { return {}; }

  // True once after the store gave up its old file and started an empty one: the facade then
  // hands it every value it holds.
  virtual bool TakeFreshStart() { return false; }

  // Keeps a stored value that is about to be replaced by one of another kind, because it could
  // not be read as the kind the game asked for.
  virtual void KeepAside(const PrefEntry& entry, std::string_view reason) {
    (void)entry;
    (void)reason;
  }
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace platform {

// The key-value preferences of the game: typed int (64-bit) / float / text entries under text keys.
// Main thread only. Every value lives in memory; writes are collected and handed to the store
// as one batch by Flush, which the frame loop calls at the end of every frame and on pause and
// quit. Reading a key stored with another kind gives the default. Before any Use() the values
// live in a MemoryPrefs.
class Prefs {
 public:
  // An int beyond the 32-bit range reads as the nearest 32-bit limit.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  // Writing the value a key already holds changes nothing and costs no store write.
  static void SetInt(std::string_view key, int value);
  static void SetInt64(std::string_view key, std::int64_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Commits the writes made since the last flush as one batch. When the store refuses it, the
  // writes stay pending and the next flush tries again.
  static void Flush();
  // Why progress is not being kept on disk (the store cannot be written), or empty.
  static std::string NotSavingReason();

  // Flushes into the current store, then switches to `store` (null means a new MemoryPrefs)
  // and loads all of its values.
  static void Use(std::unique_ptr<PrefsStore> store);
  // Back to a fresh, empty MemoryPrefs (the old store is flushed first). For tests.
  static void Reset();

  // Every key with its value, sorted by key (byte order).
  static std::vector<PrefEntry> All();
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A stored row that cannot be read as its kind, with the reason.
struct UnreadableRow {
  std::int64_t rowid = 0;
  std::string key;
  std::string reason;
};

// Preferences in the SQLite file <data dir>/prefs.db, in one table
// prefs(key TEXT PRIMARY KEY, kind INTEGER, value) with kind 0 = int (64-bit), 1 = float, 2 = text.
// The journal is WAL with synchronous=NORMAL, and every Commit is one transaction: a killed
// process keeps everything committed before it died and never leaves a half-written batch.
// Statements are prepared once and take keys and values as bound parameters only.
class SqlitePrefs final : public PrefsStore {
 public:
  static constexpr const char* FileName = "prefs.db";

  // Never fails. Creates the folder (and its parents) when missing. The open check is a full
  // integrity check. A file that is not a usable preferences database is renamed to
  // prefs.db.corrupt-<YYYYMMDD-HHMMSS> (with its -wal and -shm files) and a new one is started
  // with every row that could still be read from it. Rows that cannot be read as their kind are
  // moved to the table prefs_rejected (with the reason) and named in the log; the other keys
  // load. A folder or file that cannot be written gives a MemoryPrefs holding what could be
  // read, so the game runs on without saving, and says so.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::vector<PrefEntry> LoadAll() override;
  // Logs the first failure of a run of failures and the recovery after it. A file that refuses
  // saves three times in a row because of its content is set aside and a new one started.
  bool Commit(bool deleteAll, std::span<const PrefChange> changes) override;
  bool TakeFreshStart() override;
  std::string_view NotSavingReason() const override { return _notSavingReason; }
  void KeepAside(const PrefEntry& entry, std::string_view reason) override;

  const std::filesystem::path& file() const { return _file; }

 private:
  enum class OpenResult { Ok, Corrupt, Unusable };

  explicit SqlitePrefs(std::filesystem::path file);
  OpenResult Connect(std::string& problem);
  OpenResult CheckSchema(bool& createTable, std::string& problem);
  OpenResult Prepare(std::string& problem);
  void Close(bool leaveFilesAsTheyAre = false);
  int Run(sqlite3_stmt* statement);
  void SetAside(const std::vector<UnreadableRow>& rows);
  void StartAfresh(const std::string& error);
  void WriteAll(const std::vector<PrefEntry>& entries);

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  bool _failing = false;
  std::string _notSavingReason;
  int _contentFailures = 0;
  bool _freshStart = false;
};

}  // namespace platform

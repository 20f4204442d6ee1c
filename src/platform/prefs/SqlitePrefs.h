#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Preferences in the SQLite file <data dir>/prefs.db, in one table
// prefs(key TEXT PRIMARY KEY, kind INTEGER, value) with kind 0 = int (64-bit), 1 = float, 2 = text.
// The journal is WAL with synchronous=NORMAL, and every Commit is one transaction: a killed
// process keeps everything committed before it died and never leaves a half-written batch.
// Statements are prepared once and take keys and values as bound parameters only.
class SqlitePrefs final : public PrefsStore {
 public:
  static constexpr const char* FileName = "prefs.db";

  // Never fails. Creates the folder (and its parents) when missing. A file that is not a usable
  // preferences database is renamed to prefs.db.corrupt-<YYYYMMDD-HHMMSS> (with its -wal and
  // -shm files) and a new one is started; a folder or file that cannot be written gives a
  // MemoryPrefs, so the game runs without saving. Both cases write one error to the log.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::vector<PrefEntry> LoadAll() override;
  // Logs the first failure of a run of failures and the recovery after it.
  bool Commit(bool deleteAll, std::span<const PrefChange> changes) override;

  const std::filesystem::path& file() const { return _file; }

 private:
  enum class OpenResult { Ok, Corrupt, Unusable };

  explicit SqlitePrefs(std::filesystem::path file);
  OpenResult Connect(std::string& problem);
  OpenResult CheckSchema(bool& createTable, std::string& problem);
  OpenResult Prepare(std::string& problem);
  void Close(bool leaveFilesAsTheyAre = false);
  int Run(sqlite3_stmt* statement);

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  bool _failing = false;
};

}  // namespace platform

#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/DatabaseAside.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/text/Numbers.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's short write; short enough not to stall a frame much.
constexpr int kBusyTimeoutMs = 200;

// Result codes that mean the file's content is not what this store can use, as opposed to the
// file or folder being inaccessible at the moment.
bool IsBadContent(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
      return true;
    default:
      return false;
  }
}

std::string ErrorText(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

std::string Quoted(std::string_view key) {
  constexpr std::size_t kMax = 60;
  return "\"" + std::string(key.substr(0, kMax)) + (key.size() > kMax ? "...\"" : "\"");
}

// Runs a statement and gives column 0 of its first row (empty when it has none).
int QueryText(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    text.clear();
    if (rc == SQLITE_ROW) {
      if (const unsigned char* t = sqlite3_column_text(statement, 0)) text = reinterpret_cast<const char*>(t);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

// Reads every row, checking that each holds a value of a known kind. A bad row gives
// SQLITE_CORRUPT with `problem` naming its key.
int ReadRows(sqlite3* db, std::vector<PrefEntry>& entries, std::string& problem) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    problem = ErrorText(db, rc);
    return rc;
  }
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // Types first: reading a column as another type converts it.
    const int keyType = sqlite3_column_type(statement, 0);
    const int kindType = sqlite3_column_type(statement, 1);
    const int valueType = sqlite3_column_type(statement, 2);
    if (keyType != SQLITE_TEXT) {
      problem = "a row has no text key";
      rc = SQLITE_CORRUPT;
      break;
    }
    PrefEntry& e = entries.emplace_back();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    e.key.assign(keyText, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    const sqlite3_int64 kind = kindType == SQLITE_INTEGER ? sqlite3_column_int64(statement, 1) : -1;
    bool valid = true;
    switch (kind) {
      case static_cast<int>(PrefKind::Int): {
        valid = valueType == SQLITE_INTEGER;
        e.kind = PrefKind::Int;
        e.intValue = sqlite3_column_int64(statement, 2);
        break;
      }
      case static_cast<int>(PrefKind::Float): {
        // SQLite stores NaN as NULL.
        const double v =
            valueType == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(statement, 2);
        valid = (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER || valueType == SQLITE_NULL) &&
                !(std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max());
        e.kind = PrefKind::Float;
        e.floatValue = valid ? static_cast<float>(v) : 0.f;
        break;
      }
      case static_cast<int>(PrefKind::Text): {
        valid = valueType == SQLITE_TEXT;
        e.kind = PrefKind::Text;
        if (valid) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
          e.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
        }
        break;
      }
      default:
        problem = "key " + Quoted(e.key) + " has a value of unknown kind " +
                  (kindType == SQLITE_INTEGER ? FormatInt(kind) : std::string("(not a number)"));
        rc = SQLITE_CORRUPT;
        break;
    }
    if (rc == SQLITE_CORRUPT) break;
    if (!valid) {
      static constexpr const char* kKindNames[] = {"an int", "a float", "a text"};
      problem = "key " + Quoted(e.key) + " is marked as " + kKindNames[kind] + " but holds another value";
      rc = SQLITE_CORRUPT;
      break;
    }
  }
  if (rc == SQLITE_DONE)
    rc = SQLITE_OK;
  else if (problem.empty())
    problem = ErrorText(db, rc);
  sqlite3_finalize(statement);
  return rc;
}

// True also for a missing or empty file, which SQLite starts as a new database. Checked before
// SQLite sees the file: it would delete a -wal file lying next to a file it takes as empty.
bool HasSqliteHeader(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0) return true;
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char bytes[sizeof kHeader] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // unreadable: opening reports it
  in.read(bytes, sizeof bytes);
  return in.gcount() == sizeof bytes && std::equal(bytes, bytes + sizeof bytes, kHeader);
}

std::unique_ptr<PrefsStore> InMemoryInstead(const fs::path& where, std::string_view problem) {
  Log::Error("Preferences: cannot save to " + where.string() + " (" + std::string(problem) +
             "); progress is kept in memory for this run only");
  return std::make_unique<MemoryPrefs>();
}

}  // namespace

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return InMemoryInstead(dataDir, "the folder cannot be created: " + ec.message());

  std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(dataDir / FileName));
  std::string problem;
  OpenResult result = store->Connect(problem);
  if (result == OpenResult::Corrupt) {
    store->Close(true);
    std::string moveProblem;
    const fs::path moved = MoveDatabaseAside(store->_file, "corrupt", moveProblem);
    if (moved.empty()) {
      return InMemoryInstead(store->_file, problem + "; moving it aside failed: " + moveProblem);
    }
    Log::Error("Preferences file " + store->_file.string() + " is unusable (" + problem + "); moved it to " +
               moved.filename().string() + " and starting with defaults");
    problem.clear();
    result = store->Connect(problem);
  }
  if (result != OpenResult::Ok) return InMemoryInstead(store->_file, problem);
  return store;
}

SqlitePrefs::SqlitePrefs(fs::path file) : _file(std::move(file)) {}

SqlitePrefs::~SqlitePrefs() { Close(); }

SqlitePrefs::OpenResult SqlitePrefs::Connect(std::string& problem) {
  const auto failed = [&](int rc, std::string_view step) {
    problem = std::string(step) + ": " + ErrorText(_db, rc);
    return IsBadContent(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
  };
  if (!HasSqliteHeader(_file)) {
    problem = "it is not an SQLite database";
    return OpenResult::Corrupt;
  }
  int rc =
      sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    problem = ErrorText(_db, rc);
    return OpenResult::Unusable;
  }
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);
  if (sqlite3_db_readonly(_db, "main") == 1) {
    problem = "the file is read-only";
    return OpenResult::Unusable;
  }

  // Everything is checked before anything is written, so a file that is rejected is moved
  // aside exactly as it was found. The first read is where a non-database shows itself.
  std::string text;
  if ((rc = QueryText(_db, "PRAGMA quick_check(3)", text)) != SQLITE_OK) return failed(rc, "reading");
  if (text != "ok") {
    std::replace(text.begin(), text.end(), '\n', ' ');
    problem = "integrity check failed: " + text;
    return OpenResult::Corrupt;
  }
  bool createTable = false;
  if (const OpenResult r = CheckSchema(createTable, problem); r != OpenResult::Ok) return r;
  if (!createTable) {
    std::vector<PrefEntry> rows;
    if ((rc = ReadRows(_db, rows, problem)) != SQLITE_OK) {
      return IsBadContent(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
  }

  if ((rc = QueryText(_db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failed(rc, "setting WAL mode");
  if (text != "wal") Log::Warning("Preferences: " + _file.string() + " uses journal mode " + text + ", not WAL");
  if ((rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failed(rc, "setting synchronous mode");
  }
  if (createTable) {
    rc = sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value)", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc, "creating the table");
  }
  return Prepare(problem);
}

// The file must either hold nothing yet (createTable is set) or a prefs table of the right
// shape; other objects beside it (indexes, triggers, tables) are left alone.
SqlitePrefs::OpenResult SqlitePrefs::CheckSchema(bool& createTable, std::string& problem) {
  std::string name;
  int rc = QueryText(_db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", name);
  if (rc == SQLITE_OK && name == "0") {
    createTable = true;
    return OpenResult::Ok;
  }
  sqlite3_stmt* statement = nullptr;
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(_db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &statement,
                            nullptr);
  }
  std::string columns;
  bool rightShape = true;
  int count = 0;
  static constexpr const char* kNames[] = {"key", "kind", "value"};
  static constexpr const char* kTypes[] = {"TEXT", "INTEGER", nullptr};
  while (rc == SQLITE_OK) {
    if ((rc = sqlite3_step(statement)) != SQLITE_ROW) break;
    rc = SQLITE_OK;
    const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const bool pk = sqlite3_column_int(statement, 2) != 0;
    const std::string column =
        std::string(n ? n : "") + (t && *t ? std::string(" ") + t : "") + (pk ? " PRIMARY KEY" : "");
    columns += (count ? ", " : "") + column;
    rightShape = rightShape && count < 3 && sqlite3_stricmp(n ? n : "", kNames[count]) == 0 &&
                 (!kTypes[count] || sqlite3_stricmp(t ? t : "", kTypes[count]) == 0) && pk == (count == 0);
    ++count;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(statement);
  if (rc != SQLITE_OK) {
    problem = "reading the schema: " + ErrorText(_db, rc);
    return IsBadContent(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
  }
  if (count == 0) {
    problem = "it has no prefs table";
    return OpenResult::Corrupt;
  }
  if (!rightShape || count != 3) {
    problem = "the prefs table has the columns (" + columns + "), not (key TEXT PRIMARY KEY, kind INTEGER, value)";
    return OpenResult::Corrupt;
  }
  return OpenResult::Ok;
}

SqlitePrefs::OpenResult SqlitePrefs::Prepare(std::string& problem) {
  struct Statement {
    sqlite3_stmt** target;
    const char* sql;
  };
  const Statement statements[] = {
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
      {&_upsert,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&_delete, "DELETE FROM prefs WHERE key = ?1"},
      {&_deleteAll, "DELETE FROM prefs"},
  };
  for (const Statement& s : statements) {
    const int rc = sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
    if (rc != SQLITE_OK) {
      problem = "preparing statements: " + ErrorText(_db, rc);
      return IsBadContent(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
  }
  return OpenResult::Ok;
}

void SqlitePrefs::Close(bool leaveFilesAsTheyAre) {
  // Closing normally checkpoints the WAL into the file and deletes it.
  if (_db && leaveFilesAsTheyAre) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  for (sqlite3_stmt** s : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_deleteAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

int SqlitePrefs::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::vector<PrefEntry> SqlitePrefs::LoadAll() {
  std::vector<PrefEntry> entries;
  std::string problem;
  if (_db && ReadRows(_db, entries, problem) != SQLITE_OK) {
    Log::Error("Preferences: reading " + _file.string() + " failed (" + problem + "); some values read as defaults");
  }
  return entries;
}

bool SqlitePrefs::Commit(bool deleteAll, std::span<const PrefChange> changes) {
  if (!deleteAll && changes.empty()) return true;
  int rc = Run(_begin);
  if (rc == SQLITE_OK && deleteAll) rc = Run(_deleteAll);
  for (const PrefChange& c : changes) {
    if (rc != SQLITE_OK) break;
    const char* key = c.key.data() ? c.key.data() : "";
    sqlite3_stmt* s = c.value ? _upsert : _delete;
    sqlite3_bind_text64(s, 1, key, c.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (c.value) {
      sqlite3_bind_int(s, 2, static_cast<int>(c.value->kind));
      switch (c.value->kind) {
        case PrefKind::Int:
          sqlite3_bind_int64(s, 3, c.value->intValue);
          break;
        case PrefKind::Float:
          sqlite3_bind_double(s, 3, c.value->floatValue);
          break;
        case PrefKind::Text:
          sqlite3_bind_text64(s, 3, c.value->text.data(), c.value->text.size(), SQLITE_STATIC, SQLITE_UTF8);
          break;
      }
    }
    rc = Run(s);
  }
  if (rc == SQLITE_OK) rc = Run(_commit);
  if (rc != SQLITE_OK) {
    const std::string error = ErrorText(_db, rc);
    if (_db && !sqlite3_get_autocommit(_db)) Run(_rollback);
    if (!_failing) {
      Log::Error("Preferences: saving to " + _file.string() + " failed (" + error + "); will try again");
    }
    _failing = true;
    return false;
  }
  if (_failing) Log::Info("Preferences: saving to " + _file.string() + " works again");
  _failing = false;
  return true;
}

}  // namespace platform

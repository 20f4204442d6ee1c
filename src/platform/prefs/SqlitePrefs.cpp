/*
 * Stores preferences in one SQLite table and tries to keep whatever an unusable file still holds.
 * Open runs Connect, which checks the whole file before writing to it. A file with bad content is
 * salvaged, moved aside and replaced, while a file that is merely inaccessible stays where it is
 * and its readable rows go into an in-memory store. After that, LoadAll reads the rows and Commit
 * writes each batch as one transaction on the statements Prepare made. Repeated content failures
 * in Commit lead to StartAfresh, whose flag TakeFreshStart passes on so that the caller hands over
 * every value again.
 */
#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/prefs/DatabaseAside.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/text/Numbers.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's short write; short enough not to stall a frame much.
constexpr int kBusyTimeoutMs = 200;
// Saves refused this many times in a row because of the file's content set the file aside.
constexpr int kFailuresBeforeFreshStart = 3;
// Rows set aside at open are named one by one up to this many, then counted.
constexpr std::size_t kNamedRejects = 10;

// The columns key, kind and value have no declared type, so SQLite converts nothing on insert and
// a row keeps the types it was stored with. The inserts do not name the column at, which therefore
// gets the current time.
constexpr const char* kRejectedTable =
    "CREATE TABLE IF NOT EXISTS prefs_rejected(key, kind, value, reason TEXT, at TEXT DEFAULT CURRENT_TIMESTAMP)";

// Result codes that mean the file's content is not what this store can use, as opposed to the
// file or folder being inaccessible at the moment.
bool IsBadContent(int rc) {
  // Extended result codes carry the primary code in their low byte: SQLITE_CONSTRAINT_UNIQUE is
  // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Codes such as SQLITE_BUSY or SQLITE_FULL reach
  // the default, so they never cause a file to be moved aside.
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

// The connection's message describes its latest call, so this has to run before another call on
// the same connection, such as a rollback, replaces it. Without a connection only the general text
// of the code is available.
std::string ErrorText(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

std::string Quoted(std::string_view key) {
  // The limit counts bytes: a key of 61 bytes shows its first 60 followed by three dots.
  constexpr std::size_t kMax = 60;
  return "\"" + std::string(key.substr(0, kMax)) + (key.size() > kMax ? "...\"" : "\"");
}

// Runs a statement and gives column 0 of its first row (empty when it has none).
int QueryText(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    // The text is cleared only once the statement is prepared, so after a failed prepare it still
    // holds what the caller passed in. A NULL in column 0 gives an empty text.
    text.clear();
    if (rc == SQLITE_ROW) {
      if (const unsigned char* t = sqlite3_column_text(statement, 0)) text = reinterpret_cast<const char*>(t);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  // Finalizing a null statement does nothing, so a failed prepare can take the same way out.
  sqlite3_finalize(statement);
  return rc;
}

// Reads every row. A row whose value cannot be read as its kind (a text under an int key, an int
// past 64 bits, a float past the float range, an unknown kind, a key that is not text) goes to
// `bad` with the reason, and the other rows load. Rows read before a failing step stay in
// `entries`; the result is that step's code.
int ReadRows(sqlite3* db, std::vector<PrefEntry>& entries, std::vector<UnreadableRow>& bad, std::string& problem) {
  sqlite3_stmt* statement = nullptr;
  // The rowid is read as well because it identifies a row even when its key is NULL or not a text;
  // SetAside uses it to copy and delete the row.
  int rc = sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM prefs", -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    problem = ErrorText(db, rc);
    return rc;
  }
  static constexpr const char* kKindNames[] = {"an int", "a float", "a text"};
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // Types first: reading a column as another type converts it.
    const int keyType = sqlite3_column_type(statement, 1);
    const int kindType = sqlite3_column_type(statement, 2);
    const int valueType = sqlite3_column_type(statement, 3);
    PrefEntry e;
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    // The byte count is asked for after the text, so it is the length of the UTF-8 form just
    // fetched. Passing the length keeps zero bytes inside a key, and a NULL key becomes an empty
    // one.
    e.key.assign(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    // Reads the rowid from the current row, so it must be called before the next step.
    const auto reject = [&](std::string reason) {
      bad.push_back({sqlite3_column_int64(statement, 0), e.key, std::move(reason)});
    };
    if (keyType != SQLITE_TEXT) {
      reject("its key is not a text");
      continue;
    }
    // A kind that is not stored as an integer becomes -1, which matches no PrefKind and ends in
    // the default case.
    const sqlite3_int64 kind = kindType == SQLITE_INTEGER ? sqlite3_column_int64(statement, 2) : -1;
    bool valid = true;
    switch (kind) {
      case static_cast<int>(PrefKind::Int):
        // SQLite holds a number past 64 bits as a float, so the type test alone turns it down. The
        // converted value read below is then dropped with the row.
        valid = valueType == SQLITE_INTEGER;
        e.kind = PrefKind::Int;
        e.intValue = sqlite3_column_int64(statement, 3);
        break;
      case static_cast<int>(PrefKind::Float): {
        // SQLite stores NaN as NULL.
        const double v =
            valueType == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(statement, 3);
        // Only finite values beyond the float range are refused: 1e39 is rejected, while infinity
        // and NaN pass. An integer is accepted too, so a stored 3 loads as 3.0. The cast below
        // runs only for valid values because converting an out-of-range double to float is
        // undefined.
        valid = (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER || valueType == SQLITE_NULL) &&
                !(std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max());
        e.kind = PrefKind::Float;
        e.floatValue = valid ? static_cast<float>(v) : 0.f;
        break;
      }
      case static_cast<int>(PrefKind::Text):
        valid = valueType == SQLITE_TEXT;
        e.kind = PrefKind::Text;
        if (valid) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
          e.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 3)));
        }
        break;
      default:
        reject("its value is of unknown kind " +
               (kindType == SQLITE_INTEGER ? FormatInt(kind) : std::string("(not a number)")));
        // Inside the switch this continues the row loop, so the lookup in kKindNames below only
        // sees kinds 0 to 2.
        continue;
    }
    if (!valid) {
      reject(std::string("it is marked as ") + kKindNames[kind] + " but holds another value");
      continue;
    }
    entries.push_back(std::move(e));
  }
  // Any code other than SQLITE_DONE means the reading stopped early, and the caller gets that code
  // together with the rows read so far.
  if (rc == SQLITE_DONE)
    rc = SQLITE_OK;
  else
    problem = ErrorText(db, rc);
  sqlite3_finalize(statement);
  return rc;
}

// True also for a missing or empty file, which SQLite starts as a new database. Checked before
// SQLite sees the file: it would delete a -wal file lying next to a file it takes as empty.
bool HasSqliteHeader(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  // An error here also counts as true, so that opening the file produces the real error instead of
  // the file being taken for a foreign one.
  if (ec || size == 0) return true;
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char bytes[sizeof kHeader] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // unreadable: opening reports it
  in.read(bytes, sizeof bytes);
  // A file shorter than 16 bytes fails on the count alone, whatever it contains.
  return in.gcount() == sizeof bytes && std::equal(bytes, bytes + sizeof bytes, kHeader);
}

// Every readable row of the file at `uri` (opened read-only), or nothing.
std::vector<PrefEntry> ReadOnly(const std::string& uri) {
  std::vector<PrefEntry> entries;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK) {
    std::vector<UnreadableRow> rejected;
    std::string problem;
    // The result is ignored on purpose: rows read before a failure are still worth having, and the
    // rejected ones are dropped because nothing is written here.
    ReadRows(db, entries, rejected, problem);
  }
  // A failed open can still leave a handle that must be closed; closing null does nothing.
  sqlite3_close_v2(db);
  return entries;
}

// Builds an SQLite URI. The characters %, ? and # would otherwise start an escape, the parameters
// or a fragment, so they are written as hex: the file a#b with mode=ro gives file:a%23b?mode=ro.
std::string FileUri(const fs::path& file, std::string_view parameters) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?" + std::string(parameters);
}

// What can still be read of a damaged file: the rows as the file and its WAL give them, then
// those only the file itself still holds (a WAL of another database hides them all).
std::vector<PrefEntry> Salvage(const fs::path& file) {
  std::vector<PrefEntry> entries = ReadOnly(FileUri(file, "mode=ro"));
  std::error_code ec;
  fs::path walFile = file;
  walFile += "-wal";
  // Without a WAL the first read already saw all that the file can give.
  if (!fs::exists(walFile, ec)) return entries;
  fs::path alone = file;
  alone += ".salvage";
  // The copy has a name with no -wal file beside it, so SQLite reads the main file alone. The
  // original is not touched.
  fs::copy_file(file, alone, fs::copy_options::overwrite_existing, ec);
  if (ec) return entries;
  std::vector<PrefEntry> older = ReadOnly(FileUri(alone, "immutable=1"));
  fs::remove(alone, ec);
  std::set<std::string, std::less<>> keys;
  for (const PrefEntry& e : entries) keys.insert(e.key);
  // Rows from the first read win because the WAL holds the newer values. If that read gave a=5 and
  // the file alone gives a=1 and b=2, the result is a=5 and b=2.
  for (PrefEntry& e : older)
    if (keys.insert(e.key).second) entries.push_back(std::move(e));
  return entries;
}

// The fallback for each case where Open cannot get a writable database. The rows in `saved` become
// the starting values, so the player still sees the stored progress although this run does not add
// to it.
std::unique_ptr<PrefsStore> InMemoryInstead(const fs::path& where, std::string_view problem,
                                            const std::vector<PrefEntry>& saved = {}) {
  Log::Error("Preferences: cannot save to " + where.string() + " (" + std::string(problem) + "); " +
             (saved.empty() ? std::string() : "the " + FormatUInt(saved.size()) + " saved keys are read, but ") +
             "progress will not be saved in this run");
  return std::make_unique<MemoryPrefs>(saved, "cannot save to " + where.string() + " (" + std::string(problem) + ")");
}

}  // namespace

// Every path returns a store, never null. A corrupt file gets one replacement attempt; if the
// second Connect fails as well, whatever its result, the in-memory fallback takes over.
std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return InMemoryInstead(dataDir, "the folder cannot be created: " + ec.message());

  std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(dataDir / FileName));
  std::string problem;
  OpenResult result = store->Connect(problem);
  std::vector<PrefEntry> salvaged;
  if (result == OpenResult::Corrupt) {
    // The connection has to be gone before the file is read again and moved. Leaving the WAL
    // unmerged keeps the damaged file as it was found and lets Salvage compare the two.
    store->Close(true);
    if (HasSqliteHeader(store->_file)) salvaged = Salvage(store->_file);
    std::string moveProblem;
    const fs::path moved = MoveDatabaseAside(store->_file, "corrupt", moveProblem);
    if (moved.empty()) {
      return InMemoryInstead(store->_file, problem + "; moving it aside failed: " + moveProblem, salvaged);
    }
    Log::Error("Preferences file " + store->_file.string() + " is unusable (" + problem + "); moved it to " +
               moved.filename().string() + " and starting a new file" +
               (salvaged.empty() ? std::string(" with defaults")
                                 : " with the " + FormatUInt(salvaged.size()) + " keys that could still be read"));
    problem.clear();
    result = store->Connect(problem);
    // The rows are written before the store is returned, so the caller's LoadAll finds them in the
    // new file.
    if (result == OpenResult::Ok && !salvaged.empty()) store->WriteAll(salvaged);
  }
  if (result != OpenResult::Ok) {
    store->Close(true);
    // Rows salvaged from the file that was moved away take precedence; the file now at this path
    // is its replacement. Otherwise the file was only inaccessible and is read where it lies.
    if (salvaged.empty()) salvaged = ReadOnly(FileUri(store->_file, "mode=ro"));
    // A WAL file in a folder that cannot be written cannot be opened for reading: the file alone can.
    if (salvaged.empty()) salvaged = ReadOnly(FileUri(store->_file, "immutable=1"));
    return InMemoryInstead(store->_file, problem, salvaged);
  }
  return store;
}

SqlitePrefs::SqlitePrefs(fs::path file) : _file(std::move(file)) {}

SqlitePrefs::~SqlitePrefs() { Close(); }

// Corrupt tells the caller to move the file aside, Unusable to leave it alone. After either result
// the connection may still be open with some statements prepared, so the callers run Close(true)
// before they do anything else with the file.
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
  // Opening hardly looks at the content, so a failure here is a matter of access and never counts
  // as corrupt.
  if (rc != SQLITE_OK) {
    problem = ErrorText(_db, rc);
    return OpenResult::Unusable;
  }
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);
  // SQLite quietly opens a write-protected file read-only even when asked for write access, so
  // this has to be asked for separately.
  if (sqlite3_db_readonly(_db, "main") == 1) {
    problem = "the file is read-only";
    return OpenResult::Unusable;
  }

  // Everything is checked before anything is written, so a file that is rejected is moved
  // aside exactly as it was found. The first read is where a non-database shows itself.
  // The full check also compares the key index with the table, which is where a stray WAL shows;
  // at the size of a preferences file it costs a few milliseconds.
  std::string text;
  if ((rc = QueryText(_db, "PRAGMA integrity_check(3)", text)) != SQLITE_OK) return failed(rc, "reading");
  if (text != "ok") {
    std::replace(text.begin(), text.end(), '\n', ' ');
    problem = "integrity check failed: " + text;
    return OpenResult::Corrupt;
  }
  bool createTable = false;
  if (const OpenResult r = CheckSchema(createTable, problem); r != OpenResult::Ok) return r;
  std::vector<UnreadableRow> rejected;
  if (!createTable) {
    // These rows are thrown away; the pass only proves that the table can be read to its end and
    // collects the unreadable rows. LoadAll reads the values later.
    std::vector<PrefEntry> rows;
    if ((rc = ReadRows(_db, rows, rejected, problem)) != SQLITE_OK) {
      return IsBadContent(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
  }

  if ((rc = QueryText(_db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failed(rc, "setting WAL mode");
  if (text != "wal") Log::Warning("Preferences: " + _file.string() + " uses journal mode " + text + ", not WAL");
  // In WAL mode this syncs at checkpoints rather than at every commit. A power cut can lose the
  // latest commits but does not damage the database, and frequent small flushes stay cheap.
  if ((rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failed(rc, "setting synchronous mode");
  }
  if (createTable) {
    rc = sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value)", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc, "creating the table");
  }
  // Preparing comes after the table is created because the statements name it, and before
  // SetAside, which needs the transaction statements.
  if (const OpenResult r = Prepare(problem); r != OpenResult::Ok) return r;
  if (!rejected.empty()) SetAside(rejected);
  return OpenResult::Ok;
}

// Moves rows that cannot be read into prefs_rejected, exactly as they were stored, so the game
// starts those keys from their defaults without losing what was there.
void SqlitePrefs::SetAside(const std::vector<UnreadableRow>& rows) {
  int rc = sqlite3_exec(_db, kRejectedTable, nullptr, nullptr, nullptr);
  sqlite3_stmt* copy = nullptr;
  sqlite3_stmt* remove = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(_db,
                            "INSERT INTO prefs_rejected(key, kind, value, reason) SELECT key, kind, value, ?2 "
                            "FROM prefs WHERE rowid = ?1",
                            -1, &copy, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE rowid = ?1", -1, &remove, nullptr);
  // All rows move in one transaction, so a row is never deleted without its copy and a failure
  // leaves every row in prefs. Opening goes on in that case, since ReadRows skips the same rows
  // again in LoadAll.
  if (rc == SQLITE_OK) rc = Run(_begin);
  for (const UnreadableRow& row : rows) {
    if (rc != SQLITE_OK) break;
    sqlite3_bind_int64(copy, 1, row.rowid);
    sqlite3_bind_text64(copy, 2, row.reason.data(), row.reason.size(), SQLITE_STATIC, SQLITE_UTF8);
    if ((rc = Run(copy)) != SQLITE_OK) break;
    sqlite3_bind_int64(remove, 1, row.rowid);
    rc = Run(remove);
  }
  if (rc == SQLITE_OK) rc = Run(_commit);
  // Autocommit is off only while a transaction is open. The test avoids a rollback when BEGIN
  // itself failed or SQLite has already rolled back.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(_db)) Run(_rollback);
  sqlite3_finalize(copy);
  sqlite3_finalize(remove);
  const std::string where = rc == SQLITE_OK ? "moved to the table prefs_rejected" : "left in place";
  // With 13 rows, ten are named here and the message below reports 3 more.
  for (std::size_t i = 0; i < rows.size() && i < kNamedRejects; ++i) {
    Log::Error("Preferences: " + _file.string() + ": key " + Quoted(rows[i].key) + " cannot be read (" +
               rows[i].reason + "); it starts from its default and the stored row is " + where);
  }
  if (rows.size() > kNamedRejects) {
    Log::Error("Preferences: " + _file.string() + ": " + FormatUInt(rows.size() - kNamedRejects) +
               " more keys cannot be read and were " + (rc == SQLITE_OK ? "set aside" : "left in place"));
  }
  if (rc != SQLITE_OK) Log::Error("Preferences: setting unreadable rows aside failed: " + ErrorText(_db, rc));
}

// Adds a copy to prefs_rejected and leaves the row in prefs alone. It runs outside an explicit
// transaction, so the insert commits by itself. The statement is prepared on each call because its
// table may not exist until the line before has run.
void SqlitePrefs::KeepAside(const PrefEntry& entry, std::string_view reason) {
  if (!_db) return;
  sqlite3_stmt* insert = nullptr;
  int rc = sqlite3_exec(_db, kRejectedTable, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(_db, "INSERT INTO prefs_rejected(key, kind, value, reason) VALUES(?1, ?2, ?3, ?4)", -1,
                            &insert, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text64(insert, 1, entry.key.data(), entry.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_bind_int(insert, 2, static_cast<int>(entry.kind));
    switch (entry.kind) {
      case PrefKind::Int:
        sqlite3_bind_int64(insert, 3, entry.intValue);
        break;
      case PrefKind::Float:
        sqlite3_bind_double(insert, 3, entry.floatValue);
        break;
      case PrefKind::Text:
        sqlite3_bind_text64(insert, 3, entry.text.data(), entry.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    sqlite3_bind_text64(insert, 4, reason.data(), reason.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    rc = Run(insert);
  }
  sqlite3_finalize(insert);
  if (rc != SQLITE_OK)
    Log::Error("Preferences: keeping the old value of " + Quoted(entry.key) + " aside failed: " + ErrorText(_db, rc));
}

// The file must either hold nothing yet (createTable is set) or a prefs table of the right
// shape; other objects beside it (indexes, triggers, tables) are left alone.
SqlitePrefs::OpenResult SqlitePrefs::CheckSchema(bool& createTable, std::string& problem) {
  std::string name;
  // Counts the objects that are not SQLite's own. The escape makes the underscore literal;
  // unescaped it would match any character, and a table named sqliteX would be overlooked.
  int rc = QueryText(_db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", name);
  if (rc == SQLITE_OK && name == "0") {
    createTable = true;
    return OpenResult::Ok;
  }
  sqlite3_stmt* statement = nullptr;
  if (rc == SQLITE_OK) {
    // For a missing table this gives no rows instead of an error, which the test for count 0 below
    // relies on.
    rc = sqlite3_prepare_v2(_db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &statement,
                            nullptr);
  }
  std::string columns;
  bool rightShape = true;
  int count = 0;
  static constexpr const char* kNames[] = {"key", "kind", "value"};
  // The null entry accepts any declared type for the value column.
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
    // The test count < 3 comes first so that a fourth column ends the expression before the arrays
    // are indexed past their end. Names and types compare without regard to case, and only the
    // first column may belong to the primary key.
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
  // The file holds other objects but no prefs table, so it is treated as someone else's and moved
  // aside rather than extended.
  if (count == 0) {
    problem = "it has no prefs table";
    return OpenResult::Corrupt;
  }
  // The count catches a table that is too short: key and kind alone match the shape so far but
  // give 2.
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
  // BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up before any change
  // is made and not halfway through a batch. The upsert replaces kind and value together, so a key
  // can change its kind in one write.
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

// Statements are finalized before the connection because sqlite3_close_v2 keeps a connection alive
// until its last statement is gone, and the file would stay open while it is being moved. All
// pointers end up null, so a second call does nothing.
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

// The reset makes the statement ready for new bindings and ends its hold on the database. The code
// returned is that of the step, and a statement that yields a row counts as a success.
int SqlitePrefs::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::vector<PrefEntry> SqlitePrefs::LoadAll() {
  std::vector<PrefEntry> entries;
  std::vector<UnreadableRow> rejected;
  std::string problem;
  // The rejected rows are not reported here because Connect has already logged them. A failed read
  // still returns the rows before the failure, and without a connection the result is empty.
  if (_db && ReadRows(_db, entries, rejected, problem) != SQLITE_OK) {
    Log::Error("Preferences: reading " + _file.string() + " failed (" + problem + "); some values read as defaults");
  }
  return entries;
}

bool SqlitePrefs::Commit(bool deleteAll, std::span<const PrefChange> changes) {
  // An empty batch succeeds without touching the file, even when there is no connection.
  if (!deleteAll && changes.empty()) return true;
  if (!_db) return false;
  int rc = Run(_begin);
  if (rc == SQLITE_OK && deleteAll) rc = Run(_deleteAll);
  for (const PrefChange& c : changes) {
    if (rc != SQLITE_OK) break;
    // A null pointer would bind SQL NULL instead of an empty text, and a delete for key = NULL
    // matches no row.
    const char* key = c.key.data() ? c.key.data() : "";
    sqlite3_stmt* s = c.value ? _upsert : _delete;
    // The memory need not be copied because the keys and values stay valid for the whole of
    // Commit, and the statement is bound anew before it runs again.
    sqlite3_bind_text64(s, 1, key, c.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (c.value) {
      sqlite3_bind_int(s, 2, static_cast<int>(c.value->kind));
      switch (c.value->kind) {
        case PrefKind::Int:
          sqlite3_bind_int64(s, 3, c.value->intValue);
          break;
        case PrefKind::Float:
          // SQLite turns a NaN into NULL here, which ReadRows turns back into NaN.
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
    // Taken before the rollback, which would replace the connection's message.
    const std::string error = ErrorText(_db, rc);
    if (_db && !sqlite3_get_autocommit(_db)) Run(_rollback);
    // Flush may retry every frame, so only the first failure of a series is logged.
    if (!_failing) {
      Log::Error("Preferences: saving to " + _file.string() + " failed (" + error + "); will try again");
    }
    _failing = true;
    // Only an unbroken run of content failures counts: two of them, then a busy file, then another
    // one leaves the count at 1. At 3 the file is replaced, yet the result is still false, so the
    // caller keeps the batch for the next flush.
    _contentFailures = IsBadContent(rc) ? _contentFailures + 1 : 0;
    if (_contentFailures >= kFailuresBeforeFreshStart) StartAfresh(error);
    return false;
  }
  if (_failing) Log::Info("Preferences: saving to " + _file.string() + " works again");
  _failing = false;
  _notSavingReason.clear();
  _contentFailures = 0;
  return true;
}

// Replaces the file without salvaging it, since the facade holds every value in memory. When
// either step fails the connection stays null, so each later non-empty Commit returns false at
// once and _notSavingReason stays set.
void SqlitePrefs::StartAfresh(const std::string& error) {
  _contentFailures = 0;
  Close(true);
  std::string problem;
  const fs::path moved = MoveDatabaseAside(_file, "corrupt", problem);
  if (moved.empty()) {
    Log::Error("Preferences: " + _file.string() + " keeps refusing saves (" + error +
               ") and cannot be moved aside: " + problem + "; progress will not be saved");
    _notSavingReason = _file.string() + " refuses saves (" + error + ")";
    return;
  }
  if (Connect(problem) != OpenResult::Ok) {
    Close(true);
    Log::Error("Preferences: " + _file.string() + " was moved to " + moved.filename().string() +
               " after refusing saves (" + error + "), and a new file cannot be started: " + problem +
               "; progress will not be saved");
    _notSavingReason = "a new " + _file.string() + " cannot be started (" + problem + ")";
    return;
  }
  Log::Error("Preferences: " + _file.string() + " kept refusing saves (" + error + "); moved it to " +
             moved.filename().string() + " and saving everything into a new file");
  // Set only once the new file is open and its statements are prepared, so the full set of values
  // can be written straight away.
  _freshStart = true;
}

// Reading the flag clears it, so one fresh start is reported once.
bool SqlitePrefs::TakeFreshStart() { return std::exchange(_freshStart, false); }

void SqlitePrefs::WriteAll(const std::vector<PrefEntry>& entries) {
  std::vector<PrefValue> values;
  values.reserve(entries.size());
  std::vector<PrefChange> changes;
  changes.reserve(entries.size());
  // All values are in place before the next loop takes their addresses, and the reserved space
  // keeps them from moving. The keys are views into `entries`, which must outlive the Commit call.
  for (const PrefEntry& e : entries) values.push_back(PrefValue{e.kind, e.intValue, e.floatValue, e.text});
  for (std::size_t i = 0; i < entries.size(); ++i) changes.push_back({entries[i].key, &values[i]});
  if (!Commit(false, changes)) Log::Error("Preferences: writing the salvaged keys into the new file failed");
}

}  // namespace platform

#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/text/Numbers.h"
#include "platform/time/Clock.h"

namespace platform::testing_prefs {

// A second, independent connection to a preferences file, to see what really is on disk.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(_db);
    sqlite3_busy_timeout(_db, 2000);
  }
  ~RawDb() { sqlite3_close(_db); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    sqlite3_free(error);
  }
  // Column 0 of the first row as text ("" when there is no row).
  std::string Query(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
    } else if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return result;
  }
  // Leaves the WAL file behind on close instead of folding it into the database.
  void KeepWalOnClose() { sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }
  int Rows() {
    int rows = -1;
    TryParseInt(Query("SELECT count(*) FROM prefs"), rows);
    return rows;
  }

 private:
  sqlite3* _db = nullptr;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A private temporary data folder per test, preferences reset around each test, and a log
// capture: an error the test did not announce with ExpectErrors() fails it.
class PrefsFileTest : public ::testing::Test {
 protected:
  PrefsFileTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root = std::filesystem::temp_directory_path() / ("pt-prefs-" + FormatInt(::getpid()) + "-" + name);
    std::filesystem::remove_all(root);
    dataDir = root / "data";
    Prefs::Reset();
  }
  ~PrefsFileTest() override {
    Prefs::Reset();
    Clock::UseSystem();
    if (!_errorsExpected) {
      for (const auto& m : log.Messages(LogLevel::Error)) ADD_FAILURE() << "unexpected error: " << m;
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path file() const { return dataDir / SqlitePrefs::FileName; }
  void OpenStore() { Prefs::Use(SqlitePrefs::Open(dataDir)); }
  // Closes the file (after flushing) and opens it again, so every value is read from disk.
  void Reopen() {
    Prefs::Reset();
    OpenStore();
  }
  void ExpectErrors() { _errorsExpected = true; }

  std::filesystem::path root;
  std::filesystem::path dataDir;
  LogCapture log;

 private:
  bool _errorsExpected = false;
};

}  // namespace platform::testing_prefs

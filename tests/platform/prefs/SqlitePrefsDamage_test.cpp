#include <sqlite3.h>

#include <filesystem>

#include "platform/prefs/PrefsFileFixture.h"

namespace platform {
namespace {

using namespace testing_prefs;
using DamagedPrefsTest = PrefsFileTest;

constexpr const char* kTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);";

// A file holding two good keys and one row that cannot be read as its kind.
struct BadRowCase {
  const char* name;
  const char* insert;  // the bad row
  const char* key;     // its key as the log names it
  const char* reason;
};

const BadRowCase kBadRows[] = {
    {"unknown kind", "INSERT INTO prefs VALUES('odd', 7, 1)", "odd", "unknown kind 7"},
    {"text under an int key", "INSERT INTO prefs VALUES('LevelIndex', 0, 'three')", "LevelIndex", "marked as an int"},
    {"int past 64 bits", "INSERT INTO prefs VALUES('Big', 0, 9223372036854775808)", "Big", "marked as an int"},
    {"float past the float range", "INSERT INTO prefs VALUES('Far', 1, 1e39)", "Far", "marked as a float"},
    {"kind that is not a number", "INSERT INTO prefs VALUES('Named', 'int', 3)", "Named", "(not a number)"},
    {"key that is not a text", "INSERT INTO prefs VALUES(CAST('k12' AS BLOB), 0, 3)", "k12", "key is not a text"},
};

class BadRowTest : public PrefsFileTest, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(BadRowTest, OnlyThatKeyIsSetAsideAndEveryOtherLoads) {
  const BadRowCase& c = GetParam();
  std::filesystem::create_directories(dataDir);
  {
    RawDb raw(file());
    raw.Exec(std::string(kTable) + "INSERT INTO prefs VALUES('Currency.Coins', 0, 340), ('Name', 2, 'Ann');" +
             c.insert);
  }
  OpenStore();
  ExpectErrors();
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string error = log.Messages(LogLevel::Error)[0];
  EXPECT_NE(error.find("key \"" + std::string(c.key) + "\""), std::string::npos) << error;
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  EXPECT_EQ(Prefs::GetInt64("Currency.Coins"), 340);
  EXPECT_EQ(Prefs::GetString("Name"), "Ann");
  EXPECT_EQ(Prefs::All().size(), 2u) << "the bad row reads as missing";

  // The row is kept as stored, beside the table, and the file itself stays in use.
  {
    RawDb raw(file());
    EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs_rejected"), "1");
    EXPECT_EQ(raw.Query("SELECT CAST(key AS TEXT) FROM prefs_rejected"), c.key);
    EXPECT_NE(raw.Query("SELECT reason FROM prefs_rejected").find(c.reason), std::string::npos);
  }
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();

  Prefs::SetInt64("Currency.Coins", 350);
  Reopen();
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a second start finds nothing wrong";
  EXPECT_EQ(Prefs::GetInt64("Currency.Coins"), 350);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRowTest, ::testing::ValuesIn(kBadRows), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(DamagedPrefsTest, AValueStoredAsAnotherKindIsReadWhenItConvertsExactlyAndKeptWhenNot) {
  std::filesystem::create_directories(dataDir);
  {
    RawDb raw(file());
    raw.Exec(std::string(kTable) +
             "INSERT INTO prefs VALUES('Currency.Coins', 2, '500'), ('Level', 1, 3.0), ('Speed', 2, '2.5'),"
             "('Wins', 2, 'many'), ('Half', 1, 2.5)");
  }
  OpenStore();
  EXPECT_EQ(Prefs::GetInt64("Currency.Coins"), 500);
  EXPECT_EQ(Prefs::GetInt("Level"), 3);
  EXPECT_EQ(Prefs::GetFloat("Speed"), 2.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  // Not convertible: the default, one warning per key however often it is read.
  EXPECT_EQ(Prefs::GetInt("Wins", 4), 4);
  EXPECT_EQ(Prefs::GetInt("Wins", 4), 4);
  EXPECT_EQ(Prefs::GetInt("Half", 1), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Wins\" is stored as a text"));

  // Writing over them: a converted value is simply replaced, one that was not is kept aside.
  Prefs::SetInt64("Currency.Coins", 510);
  Prefs::SetInt("Wins", 5);
  Prefs::SetInt("Half", 2);
  Reopen();
  EXPECT_EQ(Prefs::GetInt64("Currency.Coins"), 510);
  EXPECT_EQ(Prefs::GetInt("Wins"), 5);
  RawDb raw(file());
  EXPECT_EQ(raw.Query("SELECT group_concat(key || '=' || value, ',') FROM (SELECT * FROM prefs_rejected ORDER BY key)"),
            "Half=2.5,Wins=many");
}

// The file and a WAL of another database: the pages do not fit together. The open check finds it,
// the file goes aside with its WAL, and what the file itself still holds comes back.
TEST_F(DamagedPrefsTest, AForeignWalIsCaughtAndTheFileItsRowsAreSalvaged) {
  std::filesystem::create_directories(dataDir);
  const std::filesystem::path other = root / "other.db";
  {
    RawDb raw(file());
    raw.Exec(std::string("PRAGMA journal_mode=WAL;") + kTable +
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
             "INSERT INTO prefs SELECT 'key' || i, 0, i FROM n");
  }
  {
    RawDb raw(other);
    raw.Exec(std::string("PRAGMA journal_mode=WAL;") + kTable);
  }
  {
    RawDb raw(other);
    raw.Exec("PRAGMA wal_autocheckpoint=0");
    for (int i = 0; i < 30; ++i) raw.Exec("INSERT INTO prefs VALUES('other" + FormatInt(i) + "', 2, 'yyyyyyyy')");
    raw.KeepWalOnClose();
  }
  std::filesystem::copy_file(other.string() + "-wal", file().string() + "-wal");
  Clock::SetFixed(Clock::FromDateTime(2030, 5, 6, 7, 8, 9));

  OpenStore();
  ExpectErrors();
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "400 keys that could still be read")) << log.Messages(LogLevel::Error)[0];
  EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.db.corrupt-20300506-070809"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.db.corrupt-20300506-070809-wal"));
  EXPECT_EQ(Prefs::GetInt("key1"), 1);
  EXPECT_EQ(Prefs::GetInt("key400"), 400);

  // The salvaged keys are in the new file, which saves again.
  Prefs::SetInt("key1", 11);
  Reopen();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Prefs::GetInt("key1"), 11);
  EXPECT_EQ(Prefs::GetInt("key399"), 399);
}

// The file is damaged under the running game: its pages are overwritten while it is open. Saves
// fail; after a few the file goes aside and everything the game holds is saved into a new one.
TEST_F(DamagedPrefsTest, SavesThatKeepFailingMoveTheFileAsideAndStartANewOne) {
  std::filesystem::create_directories(dataDir);
  {
    RawDb raw(file());
    raw.Exec(std::string("PRAGMA page_size=1024;") + kTable +
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
             "INSERT INTO prefs SELECT 'key' || i, 2, printf('%.80c', 'v') FROM n");
  }
  OpenStore();
  Prefs::SetInt("Currency.Coins", 77);
  Prefs::Flush();
  {
    // Another connection's write makes the game's connection read the pages again.
    RawDb raw(file());
    raw.Exec("INSERT INTO prefs VALUES('touch', 0, 1)");
    raw.KeepWalOnClose();
  }
  std::string bytes = ReadBytes(file());
  for (std::size_t i = 2048; i < bytes.size(); i += 7) bytes[i] = '\x7f';
  WriteBytes(file(), bytes);

  ExpectErrors();
  for (int frame = 0; frame < 6; ++frame) {
    Prefs::SetInt("key" + FormatInt(frame + 1), frame);
    Prefs::Flush();
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept refusing saves"))
      << ::testing::PrintToString(log.Messages(LogLevel::Error));
  bool aside = false;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    aside = aside || entry.path().filename().string().find("prefs.db.corrupt-") == 0;
  EXPECT_TRUE(aside);

  EXPECT_TRUE(Prefs::NotSavingReason().empty()) << "saving goes on in the new file";
  Reopen();
  EXPECT_EQ(Prefs::GetInt("Currency.Coins"), 77) << "what the game held is in the new file";
  EXPECT_EQ(Prefs::GetInt("key6"), 5);
  EXPECT_EQ(Prefs::GetString("key100"), std::string(80, 'v'));
}

// Another program holds the file's write lock: the game cannot save to it, but it still reads the
// saved progress, and says that this run's progress will not be saved.
TEST_F(DamagedPrefsTest, AFileThatCannotBeWrittenIsStillRead) {
  std::filesystem::create_directories(dataDir);
  RawDb raw(file());
  raw.Exec(std::string("PRAGMA journal_mode=DELETE;") + kTable + "INSERT INTO prefs VALUES('Currency.Coins', 0, 340)");
  raw.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('Other', 0, 1)");
  OpenStore();
  ExpectErrors();
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "progress will not be saved")) << log.Messages(LogLevel::Error)[0];
  EXPECT_EQ(Prefs::GetInt64("Currency.Coins"), 340);
  EXPECT_FALSE(Prefs::HasKey("Other")) << "another program's unfinished write is not read";
  EXPECT_FALSE(Prefs::NotSavingReason().empty()) << "the game can tell the player";
  Prefs::SetInt64("Currency.Coins", 350);
  Prefs::Flush();
  raw.Exec("ROLLBACK");
  EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key = 'Currency.Coins'"), "340") << "the file is left as it was";
}

}  // namespace
}  // namespace platform

/*
 * Drives the SQLite-backed store through the static Prefs calls and checks the resulting database
 * with separate raw SQL connections. A typical test opens the store, sets values, flushes or
 * reopens, then compares what Prefs returns with what the file holds. The fixture supplies the
 * data folder, the file path and the captured log, so a test that needs another folder or a
 * prepared file must arrange it before OpenStore. The last part feeds the store unusable files and
 * expects them to be renamed with a timestamp while the store starts empty.
 */
#include "platform/prefs/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PrefsFileFixture.h"
#include "platform/prefs/Prefs.h"

namespace platform {
namespace {

using testing_prefs::PrefsFileTest;
using testing_prefs::RawDb;
using testing_prefs::ReadBytes;
using testing_prefs::WriteBytes;

using SqlitePrefsTest = PrefsFileTest;

TEST_F(SqlitePrefsTest, ValuesOfEveryKindSurviveReopening) {
  const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The values are compared by bit pattern further down, so the negative zero has to keep its sign
  // bit. NaN is written under its own key because it never compares equal to itself.
  const float floats[] = {0.f,
                          -0.f,
                          0.1f,
                          -1234.5f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The explicit length 10 keeps the NUL in the fourth string; built from the bare literal it
  // would end after "nul". The 70000-character text covers a value far larger than one database
  // page.
  const std::string texts[] = {"",
                               "plain",
                               "Уровень 1 ✓",
                               std::string("nul\0inside", 10),
                               std::string(70000, 'x'),
                               "{\"OpenedIndexes\":[0,1],\"SelectedIndex\":1}"};
  OpenStore();
  for (std::size_t i = 0; i < std::size(ints); ++i) Prefs::SetInt("int" + FormatUInt(i), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat("float" + FormatUInt(i), floats[i]);
  for (std::size_t i = 0; i < std::size(texts); ++i) Prefs::SetString("text" + FormatUInt(i), texts[i]);
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Prefs::Flush();
  Reopen();

  for (std::size_t i = 0; i < std::size(ints); ++i) {
    // The default 12345 is not among the stored ints, so a lost row cannot pass for a stored 0.
    EXPECT_EQ(Prefs::GetInt("int" + FormatUInt(i), 12345), ints[i]) << i;
    // Asking for the wrong kind yields the caller's default instead of a conversion; the float and
    // text loops check the same rule.
    EXPECT_EQ(Prefs::GetFloat("int" + FormatUInt(i), 0.5f), 0.5f) << "an int is not a float";
  }
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float read = Prefs::GetFloat("float" + FormatUInt(i), 12345.f);
    // With a plain float comparison 0.f equals -0.f; the bits 0x00000000 and 0x80000000 tell them
    // apart.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << i << ": " << read;
    EXPECT_EQ(Prefs::GetString("float" + FormatUInt(i), "d"), "d");
  }
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(Prefs::GetString("text" + FormatUInt(i), "default"), texts[i]) << i;
    EXPECT_EQ(Prefs::GetInt("text" + FormatUInt(i), 77), 77);
  }
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
  // WAL mode is recorded in the database file itself, so a fresh connection that sets nothing
  // still reports it.
  EXPECT_EQ(RawDb(file()).Query("PRAGMA journal_mode"), "wal");
}

// Ints are 64-bit in the file and in memory. Rows written by the 32-bit code (kind 0, an integer
// value) read back unchanged through both calls; wider values round-trip exactly, the 32-bit call
// reading them as its nearest limit, and one value is one int whichever call wrote it.
TEST_F(SqlitePrefsTest, IntsAre64BitAndRowsOf32BitValuesReadTheSame) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // SQLite creates a missing database file but not its folder, and here the raw connection comes
  // before the store.
  std::filesystem::create_directories(dataDir);
  {
    // The inner block ends this connection before the store opens the same file.
    RawDb raw(file());
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
        "INSERT INTO prefs VALUES('Currency.Coins', 0, 2147483640), ('ATTEMPT_COUNT_0', 0, 2147483647),"
        "('LevelIndex', 0, -2147483648)");
  }
  OpenStore();
  EXPECT_EQ(Prefs::GetInt("Currency.Coins"), 2147483640);
  EXPECT_EQ(Prefs::GetInt64("Currency.Coins"), 2147483640);
  EXPECT_EQ(Prefs::GetInt64("ATTEMPT_COUNT_0"), 2147483647);
  EXPECT_EQ(Prefs::GetInt64("LevelIndex"), -2147483648LL);

  // as32 is the value clamped to the int range: 2147483648 is one past the limit and reads as
  // 2147483647. inFile is the decimal text SQLite gives for the stored integer, which shows that
  // the file keeps the full width.
  struct Case {
    const char* key;
    std::int64_t value;
    int as32;
    const char* inFile;
  } cases[] = {
      {"past int", 2147483648LL, std::numeric_limits<int>::max(), "2147483648"},
      {"max", kMax, std::numeric_limits<int>::max(), "9223372036854775807"},
      {"min", kMin, std::numeric_limits<int>::min(), "-9223372036854775808"},
      {"below int", -(1LL << 40), std::numeric_limits<int>::min(), "-1099511627776"},
      {"small", -7, -7, "-7"},
  };
  for (const Case& c : cases) Prefs::SetInt64(c.key, c.value);
  // Replaces a row that was loaded from the prepared file; after reopening, the 64-bit read must
  // give 5.
  Prefs::SetInt("Currency.Coins", 5);
  Reopen();
  // Opened after Reopen, so the rows it reads have already been committed.
  RawDb raw(file());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Prefs::GetInt64(c.key, 1), c.value);
    EXPECT_EQ(Prefs::GetInt(c.key, 1), c.as32);
    EXPECT_EQ(Prefs::GetFloat(c.key, 0.5f), 0.5f) << "still an int";
    // The key is pasted straight into the SQL text, which works because none of the case keys
    // contains a quote. The expected prefix 0 is the kind shared by 32-bit and 64-bit ints.
    EXPECT_EQ(raw.Query(std::string("SELECT kind || ':' || value FROM prefs WHERE key = '") + c.key + "'"),
              std::string("0:") + c.inFile);
  }
  EXPECT_EQ(Prefs::GetInt64("Currency.Coins"), 5);
  // A default beyond the int range comes back unclamped from the 64-bit call.
  EXPECT_EQ(Prefs::GetInt64("missing", kMax), kMax);
}

TEST_F(SqlitePrefsTest, ChangedKindsAndDeletesArePersisted) {
  OpenStore();
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetInt("c", 3);
  Prefs::Flush();
  // Both changes touch rows that are already in the file, so the next write must remove one row
  // and change the kind of another. No Flush follows: Reopen has to bring the pending changes to
  // disk.
  Prefs::DeleteKey("b");
  Prefs::SetString("c", "three");
  Reopen();
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_FALSE(Prefs::HasKey("b"));
  // The key now holds a string, so the int read falls back to -1 and the old 3 must not reappear.
  EXPECT_EQ(Prefs::GetInt("c", -1), -1);
  EXPECT_EQ(Prefs::GetString("c"), "three");

  // The order matters: the key set after the wipe must survive it, although both are still pending
  // when the store is reopened.
  Prefs::DeleteAll();
  Prefs::SetInt("fresh", 4);
  Reopen();
  ASSERT_EQ(Prefs::All().size(), 1u);
  EXPECT_EQ(Prefs::GetInt("fresh"), 4);
  // Counting rows in the file catches old rows that Prefs might merely hide.
  EXPECT_EQ(RawDb(file()).Rows(), 1);
}

// The runner selects a new store on the file that is still current: pending writes must be
// committed by the old one before the new one reads.
TEST_F(SqlitePrefsTest, OpeningTheSameFileAgainSeesPendingWrites) {
  OpenStore();
  Prefs::SetInt("pending", 5);
  // No Flush or Reset comes before this second open, so the value can only arrive if the handover
  // writes it out.
  OpenStore();
  EXPECT_EQ(Prefs::GetInt("pending"), 5);
}

TEST_F(SqlitePrefsTest, NothingReachesTheFileBeforeFlush) {
  OpenStore();
  // This second connection stays open throughout and sees just what has been committed.
  RawDb raw(file());
  Prefs::SetInt("a", 1);
  Prefs::SetString("b", "two");
  Prefs::Flush();
  Prefs::SetInt("a", 10);
  Prefs::SetFloat("c", 3.f);
  Prefs::DeleteKey("b");
  // Three changes are pending here: a new value for a, a new key c and the removal of b. The file
  // must still show the first flush, two rows with a equal to 1.
  EXPECT_EQ(raw.Rows(), 2);
  EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key = 'a'"), "1");
  Prefs::Flush();
  EXPECT_EQ(raw.Rows(), 2);
  // The row count is 2 before and after this flush, so it cannot prove the change; the full
  // content can. The subquery sorts the rows by key, and the real number prints as 3.0 under kind
  // 1.
  EXPECT_EQ(raw.Query("SELECT group_concat(key || '=' || kind || ':' || value, ' ') FROM "
                      "(SELECT * FROM prefs ORDER BY key)"),
            "a=0:10 c=1:3.0");
}

// A trigger makes the database refuse one row in the middle of a batch: none of the batch may
// land, the values stay readable, and the next flush commits all of it once the file accepts it.
TEST_F(SqlitePrefsTest, AFlushIsOneTransaction) {
  OpenStore();
  Prefs::SetInt("existing", 1);
  Prefs::Flush();
  RawDb raw(file());
  // The trigger fires for one key and aborts that insert, while the other rows of the batch would
  // be accepted on their own.
  raw.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN new.key = 'm-poison' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Prefs::SetInt("a-first", 1);
  // This row already exists with the value 1, so the batch mixes an update with inserts and a
  // partial commit would show in either.
  Prefs::SetInt("existing", 2);
  Prefs::SetInt("m-poison", 3);
  Prefs::SetInt("z-last", 4);
  Prefs::Flush();
  // The second attempt fails the same way but must not log a second error.
  Prefs::Flush();
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one error for a run of failures";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
  ExpectErrors();
  // Just the row from the first flush remains, still 1 in the file, while Prefs already answers 2
  // from memory.
  EXPECT_EQ(raw.Rows(), 1);
  EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key = 'existing'"), "1");
  EXPECT_EQ(Prefs::GetInt("existing"), 2);

  raw.Exec("DROP TRIGGER refuse");
  // Nothing is set again before this flush, so the four rows prove that the refused batch was kept
  // as pending.
  Prefs::Flush();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "works again"));
  EXPECT_EQ(raw.Rows(), 4);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("existing"), 2);
  EXPECT_EQ(Prefs::GetInt("m-poison"), 3);
}

TEST_F(SqlitePrefsTest, KeysAndValuesThatLookLikeSqlRoundTrip) {
  // The strings try quotes, comments, LIKE wildcards and a parameter marker. Each would alter the
  // statement or its matching if keys or values were pasted into SQL unescaped.
  const std::vector<std::string> hostile = {"'); DROP TABLE prefs;--",
                                            "\"; DELETE FROM prefs; --",
                                            "a' OR '1'='1",
                                            "%_\\",
                                            "?1",
                                            "x'); INSERT INTO prefs VALUES('evil', 0, 1);--"};
  OpenStore();
  for (std::size_t i = 0; i < hostile.size(); ++i) {
    // Each value is the next string in the list and the last wraps round to the first, so all six
    // serve both as key and as value.
    Prefs::SetString(hostile[i], hostile[(i + 1) % hostile.size()]);
  }
  Prefs::Flush();
  // The deleted key's text is still stored as the value of the last entry, so a delete that
  // matched values would be noticed.
  Prefs::DeleteKey(hostile[0]);
  Reopen();
  EXPECT_FALSE(Prefs::HasKey(hostile[0]));
  EXPECT_FALSE(Prefs::HasKey("evil"));
  for (std::size_t i = 1; i < hostile.size(); ++i) {
    EXPECT_EQ(Prefs::GetString(hostile[i]), hostile[(i + 1) % hostile.size()]) << hostile[i];
  }
  EXPECT_EQ(RawDb(file()).Rows(), static_cast<int>(hostile.size()) - 1);
}

TEST_F(SqlitePrefsTest, AMissingNestedDataFolderIsCreated) {
  // The folder has to be changed before OpenStore, which must then create the nested levels
  // itself.
  dataDir = root / "a" / "b" / "c";
  OpenStore();
  Prefs::SetInt("k", 1);
  Reopen();
  EXPECT_TRUE(std::filesystem::is_regular_file(file()));
  EXPECT_EQ(Prefs::GetInt("k"), 1);
}

TEST_F(SqlitePrefsTest, AFolderThatCannotBeCreatedFallsBackToMemory) {
  std::filesystem::create_directories(root);
  WriteBytes(root / "plain-file", "not a folder");
  // A regular file stands where a parent folder is needed, so creating this path fails whatever
  // the user's permissions.
  dataDir = root / "plain-file" / "data";
  OpenStore();
  ExpectErrors();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, (root / "plain-file" / "data").string()));
  Prefs::SetInt("k", 3);
  // Flushing without a usable file must leave the value readable, and the plain file must keep its
  // content.
  Prefs::Flush();
  EXPECT_EQ(Prefs::GetInt("k"), 3);
  EXPECT_EQ(ReadBytes(root / "plain-file"), "not a folder");
}

// Each case leaves an unusable prefs.db (and maybe companions) in the data folder.
struct CorruptCase {
  const char* name;
  // Runs when the data folder already exists and before the store opens; it receives the path of
  // the main database file.
  std::function<void(const std::filesystem::path& file)> make;
  const char* reason;  // part of the logged error
};

// The connection ends when the function returns, before the test takes its snapshot of the file.
void MakeDb(const std::filesystem::path& file, const std::string& sql) {
  RawDb raw(file);
  raw.Exec(sql);
}

// The cases go from bytes that are no database, through a valid header with a broken body and
// sound databases with a foreign schema, to damaged pages, so they fail at different stages of
// opening. The reason text ties a case to its stage.
const CorruptCase kCorruptCases[] = {
    {"garbage", [](const auto& f) { WriteBytes(f, std::string(3000, '\x5a') + "not sqlite"); },
     "not an SQLite database"},
    {"garbage with journal files",
     [](const auto& f) {
       WriteBytes(f, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
       WriteBytes(std::filesystem::path(f.string() + "-wal"), "wal garbage");
       WriteBytes(std::filesystem::path(f.string() + "-shm"), "shm garbage");
     },
     "not an SQLite database"},
    {"broken file behind a valid header",
     [](const auto& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(4000, '\x33')); }, "reading"},
    {"another program's table", [](const auto& f) { MakeDb(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
     "no prefs table"},
    {"prefs table of another shape",
     [](const auto& f) { MakeDb(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); },
     "(key TEXT PRIMARY KEY, value)"},
    {"another shape with its WAL file",
     [](const auto& f) {
       RawDb raw(f);
       raw.Exec(
           "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
           "INSERT INTO prefs VALUES('a', 'int', 1)");
       // SQLite normally folds the WAL into the database and deletes it when the last connection
       // closes. Keeping it gives the test a real companion file that must move along with the
       // database.
       raw.KeepWalOnClose();
     },
     "kind TEXT"},
    {"damaged pages",
     [](const auto& f) {
       // The page size has to be set before the first table is created to take effect. With 400
       // rows of 80 characters the table spreads over many 1024-byte pages.
       MakeDb(f,
              "PRAGMA page_size=1024; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
              "INSERT INTO prefs SELECT 'key' || i, 2, printf('%.80c', 'v') FROM n");
       std::string bytes = ReadBytes(f);
       // Starting at 2048 leaves the first two pages whole, so the header and the schema on page
       // one stay readable and the damage lies in later pages.
       for (std::size_t i = 2048; i < bytes.size(); i += 7) bytes[i] = '\x7f';
       WriteBytes(f, bytes);
     },
     ""},
};

// Adds GetParam to the existing fixture; deriving from TestWithParam as well would bring in a
// second testing::Test base.
class CorruptFileTest : public PrefsFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsMovedAsideAndTheGameStartsFresh) {
  const CorruptCase& c = GetParam();
  std::filesystem::create_directories(dataDir);
  c.make(file());
  // The snapshots must be taken before OpenStore, which moves the files away.
  const std::string original = ReadBytes(file());
  const bool hadWal = std::filesystem::exists(file().string() + "-wal");
  const std::string originalWal = hadWal ? ReadBytes(file().string() + "-wal") : "";
  // A fixed clock makes the new name predictable: 29 February 2024, 13:45:30 becomes the suffix
  // 20240229-134530.
  Clock::SetFixed(Clock::FromDateTime(2024, 2, 29, 13, 45, 30));

  OpenStore();
  ExpectErrors();
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string error = log.Messages(LogLevel::Error)[0];
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  const std::filesystem::path aside = dataDir / "prefs.db.corrupt-20240229-134530";
  EXPECT_EQ(ReadBytes(aside), original) << "the bad file is kept as it was";
  // A WAL file must appear beside the moved database exactly when there was one before, and with
  // the same bytes.
  EXPECT_EQ(std::filesystem::exists(aside.string() + "-wal"), hadWal);
  if (hadWal) {
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), originalWal);
  }
  EXPECT_TRUE(Prefs::All().empty());
  EXPECT_EQ(Prefs::GetInt("LevelIndex", -1), -1);

  Prefs::SetInt("LevelIndex", 2);
  Reopen();
  // The count is still one, so the reopened file was accepted as a good database.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Prefs::GetInt("LevelIndex"), 2);
}

// GoogleTest accepts just letters, digits and underscores in these names, so "another program's
// table" becomes another_program_s_table. Case names must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptFileTest, ::testing::ValuesIn(kCorruptCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    // isalnum is undefined for negative values, which a plain char may hold; hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST_F(SqlitePrefsTest, ASecondBadFileInTheSameSecondGetsItsOwnName) {
  std::filesystem::create_directories(dataDir);
  Clock::SetFixed(Clock::FromDateTime(2031, 1, 2, 3, 4, 5));
  for (const char* content : {"first bad file .................", "second bad file ................"}) {
    // Lets go of the store from the previous pass before its file is overwritten.
    Prefs::Reset();
    WriteBytes(file(), content);
    OpenStore();
  }
  ExpectErrors();
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(ReadBytes(dataDir / "prefs.db.corrupt-20310102-030405"), "first bad file .................");
  // The clock stands still, so both files would get the same name; the second takes the suffix -2
  // and the first is not overwritten.
  EXPECT_EQ(ReadBytes(dataDir / "prefs.db.corrupt-20310102-030405-2"), "second bad file ................");
}

}  // namespace
}  // namespace platform

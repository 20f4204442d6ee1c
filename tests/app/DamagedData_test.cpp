/*
 * Runs the game on a private copy of its content and checks that it stops with a clear message
 * when a file is damaged or the data folder is taken. A table pairs each kind of damage with the
 * words its stop line must contain; the parameterised test applies the damage, runs the game and
 * searches that one line. An undamaged run with the same arguments is the control, showing that
 * the copying and the arguments are not what ends the others.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

#include "app/RunFixture.h"
#include "platform/app/DataFolderLock.h"
#include "platform/data/Json.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;

// The real game over a copy of the shipped content with one file damaged: the run ends with exit
// code 1 and a line naming the file and what is wrong in it, never with a bar that stops moving.
class DamagedContentTest : public app_test::RunTest {
 protected:
  // Every test gets its own copy, so the edits never touch the shipped content.
  DamagedContentTest() { fs::copy(PT_CONTENT_DIR, Content(), fs::copy_options::recursive); }
  fs::path Content() const { return _dir / "content"; }
  std::string Args() const {
    return "--headless --autoplay --seconds 30 --content " + Content().string() + " --data-dir " +
           (_dir / "data").string();
  }
  // Works only on a file that parses, since it changes the parsed tree and writes it all back. The
  // read is finished before the stream below truncates the same path.
  void Edit(const std::string& file, const std::function<void(Json&)>& change) {
    const fs::path path = Content() / file;
    Json json = Json::parse(Read(path));
    change(json);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << json.dump(1);
  }
  // Takes any text, so it can also leave a file that is not JSON.
  void Replace(const std::string& file, const std::string& text) {
    std::ofstream(Content() / file, std::ios::binary | std::ios::trunc) << text;
  }
};

struct Damage {
  const char* name;
  std::function<void(DamagedContentTest&)> apply;
  // Each of these must occur in the stop line itself; elsewhere in the output does not count.
  std::vector<std::string> mentions;
  // False where the terms popup itself is broken, in which case no acceptance may be stored.
  bool termsShown = true;
};

// Makes the protected helpers public for the lambdas in the table, which are not members. Their
// casts to this class hold because the only caller of `apply` passes a DamagedFileTest.
class DamagedFileTest : public DamagedContentTest, public ::testing::WithParamInterface<Damage> {
 public:
  void EditFile(const std::string& file, const std::function<void(Json&)>& change) { Edit(file, change); }
  void ReplaceFile(const std::string& file, const std::string& text) { Replace(file, text); }
};

const Damage kDamages[] = {
    {"EmptiedCurrencyAsset",
     [](DamagedContentTest& t) { static_cast<DamagedFileTest&>(t).ReplaceFile("Assets/Currencies/Coins.json", "{}"); },
     {"Coins.json", "\"type\""}},
    {"UnknownFieldInThePlayerTemplate",
     [](DamagedContentTest& t) {
       static_cast<DamagedFileTest&>(t).EditFile("Templates/Player.json",
                                                 [](Json& j) { j["components"][0]["bogusField"] = 3; });
     },
     {"Player.json", "Player", "unknown field 'bogusField'"}},
    {"MalformedGameScene",
     [](DamagedContentTest& t) {
       static_cast<DamagedFileTest&>(t).ReplaceFile("Scenes/Game.json", "{ \"objects\": [");
     },
     {"Game.json", "malformed JSON"}},
    {"NegativeStackCapacity",
     [](DamagedContentTest& t) {
       static_cast<DamagedFileTest&>(t).EditFile("Configs/PlayerConfig.json",
                                                 [](Json& j) { j["StackCapacity"]["DefaultValue"] = -5; });
     },
     {"PlayerConfig.json", "StackCapacity.DefaultValue", "must not be negative"}},
    {"MeshOutOfRangeInTheTown",
     [](DamagedContentTest& t) {
       static_cast<DamagedFileTest&>(t).EditFile("Templates/Player.json", [](Json& j) {
         // A std::function rather than `auto`, because the walk has to call itself by name.
         std::function<bool(Json&)> walk = [&](Json& o) {
           // Goes depth first and damages just the first MeshRenderer found. The comma expression
           // sets the mesh to 99 and returns true, which ends the walk at every level.
           if (o.contains("components"))
             for (Json& c : o["components"])
               if (c["type"] == "MeshRenderer") return c["mesh"] = 99, true;
           if (o.contains("children"))
             for (Json& child : o["children"])
               if (walk(child)) return true;
           return false;
         };
         // Without a MeshRenderer the file would stay whole and the case would prove nothing. The
         // assertion leaves this lambda only, so Edit still writes the file.
         ASSERT_TRUE(walk(j));
       });
     },
     {"Player.json", "MeshRenderer.mesh", "enum value 99"}},
    {"EmptyTermsPopup",
     [](DamagedContentTest& t) {
       static_cast<DamagedFileTest&>(t).ReplaceFile("Templates/Popups/LicensePopup.json", "{}");
     },
     {"terms of use could not be shown", "does not start"},
     false},
};

TEST_P(DamagedFileTest, EndsTheRunWithExitOneAndALineNamingTheFile) {
  GetParam().apply(*this);
  EXPECT_EQ(Run(Args()), 1) << Output();
  const std::string out = Output();
  const auto stopped = out.find("parcel-town: stopped: ");
  ASSERT_NE(stopped, std::string::npos) << out;
  // Cuts the output from the marker to the end of its line. With no newline after it, substr
  // simply takes the rest.
  const std::string line = out.substr(stopped, out.find('\n', stopped) - stopped);
  for (const std::string& m : GetParam().mentions) EXPECT_NE(line.find(m), std::string::npos) << line;
  EXPECT_EQ(out.find("ran 30.00 simulated seconds"), std::string::npos);
  if (!GetParam().termsShown) EXPECT_FALSE(Stored("LicenseAccept")) << "nobody accepted terms that were never shown";
}

// The row's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedContentTest, TheShippedContentRunsToTheEnd) {
  EXPECT_EQ(Run(Args()), 0) << Output();
  EXPECT_EQ(Output().find("stopped"), std::string::npos);
  EXPECT_TRUE(Stored("LicenseAccept"));
}

// A second game on a data folder in use is refused before it reads or writes anything.
TEST_F(DamagedContentTest, ASecondGameOnTheSameDataFolderIsRefused) {
  fs::create_directories(_dir / "data");
  const int fd = ::open((_dir / "data" / platform::DataFolderLock::FileName).c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // An flock lock belongs to this open file, so the game's own open of the same path conflicts
  // with it. LOCK_NB makes the call fail instead of waiting.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Run(Args()), 1);
  EXPECT_NE(Output().find("another Parcel Town is running with the data folder"), std::string::npos) << Output();
  // The store's file is missing, so the refusal came before the store was opened.
  EXPECT_FALSE(fs::exists(_dir / "data" / "prefs.db"));
  ::close(fd);
  // Closing the descriptor released the lock. The test leaves the lock file in place, and its mere
  // presence must not stop a game.
  EXPECT_EQ(Run(Args()), 0) << Output();
}

}  // namespace

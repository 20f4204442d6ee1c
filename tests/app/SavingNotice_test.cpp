#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"

namespace app_test {
namespace {

using platform::Json;

// Whether the HUD's notice that progress is not being saved was showing at the end of a run.
class SavingNoticeTest : public RunTest {
 protected:
  bool NoticeShown() {
    const fs::path state = _dir / "state.json";
    EXPECT_EQ(Run("--headless --autoplay --seconds 4 --data-dir " + (_dir / "data").string() + " --state-out " +
                  state.string()),
              0)
        << Output();
    const Json dump = Json::parse(Read(state));
    bool shown = false;
    std::function<void(const Json&)> walk = [&](const Json& object) {
      if (object["path"] == "Canvas/Hud/SavingNotice/Panel") shown = object["active"].get<bool>();
      for (const Json& child : object["children"]) walk(child);
    };
    for (const Json& root : dump["objects"]) walk(root);
    return shown;
  }
};

TEST_F(SavingNoticeTest, TheHudSaysSoWhileTheSavedFileCannotBeWritten) {
  EXPECT_FALSE(NoticeShown()) << "a data folder the game can write to shows no notice";

  // Another program holds the file's write lock for the whole next run.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((_dir / "data" / "prefs.db").string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(NoticeShown()) << Output();
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace
}  // namespace app_test

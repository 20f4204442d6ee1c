#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/config/ObjectConfig.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "support/SceneFixture.h"

namespace testing_support {

// A scene on a content folder (the game's own by default) and a real preferences file in a fresh folder; Restart() is
// a new run of the program on the same file.
class PrefsFileTest : public SceneTest {
 protected:
  explicit PrefsFileTest(std::string content = PT_CONTENT_DIR) : _content(std::move(content)) {
    _dir = std::filesystem::temp_directory_path() / ("pt-prefs-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    Open();
  }
  ~PrefsFileTest() override {
    platform::Prefs::Reset();
    std::filesystem::remove_all(_dir);
  }

  void Restart() {
    platform::Prefs::Flush();
    RestartEngine();
    Open();
  }

  const std::filesystem::path& dir() const { return _dir; }

 private:
  void Open() {
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
    platform::Resources::SetContentRoot(_content);
    foundation::ObjectConfig::ResetStatics();
  }

  std::string _content;
  std::filesystem::path _dir;
};

}  // namespace testing_support

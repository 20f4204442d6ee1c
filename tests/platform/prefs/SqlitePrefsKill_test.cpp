#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "PrefsFileFixture.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/text/Numbers.h"

namespace platform {
namespace {

constexpr int kCounterKeys = 8;

std::string CounterKey(int i) { return "counter." + FormatInt(i); }
std::string Record(int value) {
  return "{\"value\":" + FormatInt(value) + ",\"pad\":\"" + std::string(200, 'p') + "\"}";
}

// The child: continue the counter from the file, write it into several keys per frame, flush,
// and report each flushed value through the pipe, until it is killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dataDir, int reportFd) {
  Prefs::Use(SqlitePrefs::Open(dataDir));
  const int start = Prefs::GetInt(CounterKey(0));
  for (int value = start + 1; value < start + 1'000'000; ++value) {
    for (int k = 0; k < kCounterKeys; ++k) Prefs::SetInt(CounterKey(k), value);
    Prefs::SetString("record", Record(value));
    Prefs::Flush();
    if (::write(reportFd, &value, sizeof value) != sizeof value) break;
  }
  ::_exit(0);
}

class KilledWriterTest : public testing_prefs::PrefsFileTest {
 protected:
  // Forks a writer, lets it report `reports` flushes, kills it with SIGKILL and returns the
  // newest value it reported as flushed.
  int RunAndKill(int reports) {
    int fds[2];
    if (::pipe(fds) != 0) {
      ADD_FAILURE() << "pipe failed";
      return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      WriteUntilKilled(dataDir, fds[1]);
    }
    ::close(fds[1]);
    int last = -1;
    int value = 0;
    for (int seen = 0; seen < reports && ReadValue(fds[0], value); ++seen) last = value;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
    while (ReadValue(fds[0], value)) last = value;  // reports written before it died
    ::close(fds[0]);
    return last;
  }

  static bool ReadValue(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
      const ssize_t n = ::read(fd, out + got, sizeof value - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  }
};

// Kills land at arbitrary points of the writer's loop, also inside a commit. Every reopen must
// find an intact file holding at least the last reported value, with all keys of one flush
// agreeing (no half-applied batch).
TEST_F(KilledWriterTest, KeepsEveryReportedFlushAndNoHalfBatch) {
  int previous = 0;
  for (const int reports : {1, 3, 40, 250, 7, 900}) {
    SCOPED_TRACE("kill after " + FormatInt(reports) + " reports");
    const int reported = RunAndKill(reports);
    ASSERT_GE(reported, previous + 1) << "the writer made no progress";
    OpenStore();
    ASSERT_EQ(log.Count(LogLevel::Error), 0);
    const int stored = Prefs::GetInt(CounterKey(0), -1);
    EXPECT_GE(stored, reported);
    EXPECT_LE(stored, reported + 1) << "at most the frame being written when it died";
    for (int k = 1; k < kCounterKeys; ++k) EXPECT_EQ(Prefs::GetInt(CounterKey(k), -1), stored) << k;
    EXPECT_EQ(Prefs::GetString("record"), Record(stored));
    previous = stored;
    Prefs::Reset();  // close before the next fork: a connection must not cross a fork
  }
  EXPECT_EQ(testing_prefs::RawDb(file()).Query("PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace platform

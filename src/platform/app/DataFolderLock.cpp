/*
 * Claims a data folder with an exclusive flock on a file inside it, through one descriptor kept
 * for the whole process. The lock lasts as long as that descriptor is open, so Release or the end
 * of the process frees the folder. The file stays on disk afterwards, and finding it there does
 * not mean the folder is taken.
 */
#include "platform/app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

struct Held {
  std::filesystem::path folder;
  int fd = -1;
};

Held& Current() {
  static Held held;
  return held;
}

}  // namespace

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& problem) {
  std::error_code ec;
  // Normalised so that "data" and "./data" compare as the same folder below.
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec).lexically_normal();
  Held& held = Current();
  if (held.fd >= 0 && held.folder == absolute) return true;
  Release();
  std::filesystem::create_directories(absolute, ec);
  const std::filesystem::path file = absolute / FileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A folder that cannot hold the lock cannot hold saves either; the store reports that.
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    problem = error == EWOULDBLOCK ? "another Parcel Town is running with the data folder " + absolute.string()
                                   : "cannot lock " + file.string() + ": " + std::strerror(error);
    // Only a lock held elsewhere refuses the folder. Other errors return true with `problem`
    // filled, which PrepareRun logs as a warning.
    return error != EWOULDBLOCK;
  }
  held.fd = fd;
  held.folder = absolute;
  return true;
}

void DataFolderLock::Release() {
  Held& held = Current();
  if (held.fd >= 0) ::close(held.fd);
  held.fd = -1;
  held.folder.clear();
}

}  // namespace platform

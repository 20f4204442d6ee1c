/*
 * Moves a database out of the way by building a timestamped name in the same folder, searching for
 * a free variant and renaming the main file before its companions.
 */
#include "platform/prefs/DatabaseAside.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/text/Numbers.h"
#include "platform/time/Clock.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

void AppendPadded(std::string& out, int value, int width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  // 7 with width 2 gives "07"; a longer number is kept whole, and the max stops a negative count
  // from turning into a huge size.
  out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, width - (end - digits))), '0');
  out.append(digits, end);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // The link itself is examined, so a dangling symlink still counts as a taken name.
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

constexpr const char* kCompanions[] = {"-wal", "-shm"};

}  // namespace

fs::path MoveDatabaseAside(const fs::path& file, std::string_view label, std::string& problem) {
  const DateTimeParts t = Clock::ToDateTime(Clock::NowTicks());
  std::string stem = file.filename().string() + "." + std::string(label) + "-";
  AppendPadded(stem, t.year, 4);
  AppendPadded(stem, t.month, 2);
  AppendPadded(stem, t.day, 2);
  stem += '-';
  AppendPadded(stem, t.hour, 2);
  AppendPadded(stem, t.minute, 2);
  AppendPadded(stem, t.second, 2);

  fs::path target;
  for (int n = 1;; ++n) {
    target = file.parent_path() / (n == 1 ? stem : stem + "-" + FormatInt(n));
    // Companion names must be free too, since a rename can replace an existing file.
    const bool taken = Exists(target) || std::any_of(std::begin(kCompanions), std::end(kCompanions),
                                                     [&](const char* s) { return Exists(WithSuffix(target, s)); });
    if (!taken) break;
  }

  std::error_code ec;
  fs::rename(file, target, ec);
  for (const char* suffix : kCompanions) {
    // Stopping at the first error keeps its message; another rename would overwrite ec.
    if (ec) break;
    if (Exists(WithSuffix(file, suffix))) fs::rename(WithSuffix(file, suffix), WithSuffix(target, suffix), ec);
  }
  if (ec) {
    problem = ec.message();
    return {};
  }
  return target;
}

}  // namespace platform

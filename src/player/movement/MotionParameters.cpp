/*
 * Looks up a value by level, pulling levels outside the list to its nearest end and logging each
 * such case.
 */
#include "player/movement/MotionParameters.h"

#include <charconv>
#include <string>

#include "platform/log/Log.h"

namespace player {

namespace {
std::string IntText(int value) {
  // Sixteen characters hold any 32-bit int, the longest being -2147483648 with 11, so the
  // conversion cannot run out of room.
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}
}  // namespace

float FloatLevelData::GetValue(int level, float fallback) const {
  // Has to come first, because front() and back() are undefined on an empty vector.
  if (Levels.empty()) {
    platform::Log::Warning("FloatLevelData: no levels configured; level " + IntText(level) + " uses the default value");
    return fallback;
  }
  const int last = static_cast<int>(Levels.size()) - 1;
  // With three levels last is 2, so level 5 returns the third value.
  if (level > last) {
    platform::Log::Warning("FloatLevelData: level " + IntText(level) + " is beyond the " + IntText(last + 1) +
                           " configured levels; using level " + IntText(last));
    return Levels.back();
  }
  if (level < 0) {
    platform::Log::Warning("FloatLevelData: negative level " + IntText(level) + "; using level 0");
    return Levels.front();
  }
  return Levels[static_cast<std::size_t>(level)];
}

}  // namespace player

/*
 * Decides which console lines to print: immediate repeats are only counted, while a changed line
 * first releases that count and is then judged by how often it has come back.
 */
#include "platform/log/RepeatFolder.h"

namespace platform {
namespace {
constexpr std::size_t kMaxTracked = 4096;

// 1000 divides down to 1 and passes; 120 stops at 12 and fails, and so does 0.
bool IsPowerOfTen(std::uint64_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}
}  // namespace

std::vector<std::string> RepeatFolder::Add(std::string_view line) {
  if (line == _last) {
    ++_repeats;
    return {};
  }
  std::vector<std::string> out = Flush();
  _last.assign(line);
  std::uint64_t count = 1;
  // Once the table is full, a new line is not tracked: its count stays 1, so it is printed at each
  // return.
  if (auto it = _seen.find(_last); it != _seen.end())
    count = ++it->second;
  else if (_seen.size() < kMaxTracked)
    _seen.emplace(_last, 1);
  if (count <= kMaxShown)
    out.push_back(_last);
  else if (IsPowerOfTen(count))
    out.push_back(_last + " (seen " + std::to_string(count) + " times so far)");
  return out;
}

// _last is kept, so the same line arriving after a flush still counts as a repeat.
std::vector<std::string> RepeatFolder::Flush() {
  std::vector<std::string> out;
  if (_repeats > 0) out.push_back("... repeated " + std::to_string(_repeats) + " times");
  _repeats = 0;
  return out;
}

}  // namespace platform

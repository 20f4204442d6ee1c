#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Folds repeated console lines. A line equal to the one before is held back and counted; the
// next different line (or Flush) first prints "... repeated N times". A line that keeps coming
// back between others is printed its first kMaxShown times, then only at its 100th, 1000th, ...
// occurrence with the count so far. Every record still reaches the log's sinks.
class RepeatFolder {
 public:
  static constexpr std::uint64_t kMaxShown = 20;

  // The lines to print for this one (none while it repeats the previous one).
  std::vector<std::string> Add(std::string_view line);
  // What is still held back: the count of the last line's repeats.
  std::vector<std::string> Flush();

 private:
  std::string _last;
  std::uint64_t _repeats = 0;
  std::unordered_map<std::string, std::uint64_t> _seen;  // at most kMaxTracked lines
};

}  // namespace platform

#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Touch.h"

namespace platform {

// A timed list of pointer events, read from JSON:
//   [ { "t": 1.25, "phase": "down", "x": 540, "y": 300 },
//     { "t": 1.5, "phase": "move", "x": 640, "y": 300, "id": 0 }, ... ]
// t is seconds since playback started; x and y are reference pixels (1080×1920, origin
// bottom-left); "id" (default 0) tells fingers apart; "phase" is "down", "move", "up" or
// "cancel". Entries are replayed in time order (entries with equal times keep their order).
// A malformed entry, or a down for a finger that is already down, or an up for one that is not,
// fails the load with a LoadError naming the file and the entry's index; so does a file over
// MaxFileBytes or one nesting lists or objects inside an entry.
class TouchScript {
 public:
  static constexpr Vec2 ReferenceResolution{1080.f, 1920.f};
  // A bigger file is refused unread (an hour of events at 60 per second is well under it).
  static constexpr std::size_t MaxFileBytes = 64u << 20;

  struct Entry {
    double t = 0.0;
    PointerPhase phase = PointerPhase::Move;
    int id = 0;
    Vec2 position{0.f};     // reference pixels
    std::size_t index = 0;  // position in the file
  };

  static TouchScript Load(const std::string& path);
  // `source` names the text in error messages.
  static TouchScript Parse(std::string_view json, const std::string& source);

  const std::vector<Entry>& entries() const { return _entries; }
  const std::string& source() const { return _source; }
  // Time of the last entry (0 for an empty script).
  double duration() const { return _entries.empty() ? 0.0 : _entries.back().t; }

 private:
  std::string _source;
  std::vector<Entry> _entries;
};

}  // namespace platform

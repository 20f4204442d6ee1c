#pragma once
#include <cstdint>

#include "platform/text/StringTable.h"

namespace ui {

// The inputs a view's text was last made from: the same inputs in the same language need no new text.
class ShownInputs {
 public:
  // True (and remembered) when these inputs or the language differ from the last ones.
  bool Changed(const void* source, std::int64_t first, std::int64_t second = 0) {
    const std::uint64_t revision = platform::StringTable::Revision();
    if (_known && source == _source && first == _first && second == _second && revision == _revision) return false;
    _known = true;
    _source = source;
    _first = first;
    _second = second;
    _revision = revision;
    return true;
  }
  void Forget() { _known = false; }

 private:
  bool _known = false;
  const void* _source = nullptr;
  std::int64_t _first = 0;
  std::int64_t _second = 0;
  std::uint64_t _revision = 0;
};

}  // namespace ui

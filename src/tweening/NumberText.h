#pragma once
#include <sstream>
#include <string>

namespace tweening {

// A number as a reader of a load error expects it: 0.5, -1, nan, inf.
inline std::string NumberText(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

}  // namespace tweening

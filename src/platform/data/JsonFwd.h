#pragma once
#include <nlohmann/json_fwd.hpp>

namespace platform {
// Field order is kept, so records and dumps list fields in declaration order. Headers name the
// type through this declaration only; the code that reads or writes JSON includes Json.h.
using Json = nlohmann::ordered_json;
}  // namespace platform

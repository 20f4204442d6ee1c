#pragma once
#include <nlohmann/json.hpp>

namespace platform {
// Field order is kept, so records and dumps list fields in declaration order.
using Json = nlohmann::ordered_json;
}  // namespace platform

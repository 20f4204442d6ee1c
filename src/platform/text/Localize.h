#pragma once
#include <string>
#include <string_view>

#include "platform/text/StringTable.h"

namespace platform {

// The current language's text for `key`.
inline const std::string& Localize(std::string_view key) { return StringTable::Get(key); }

}  // namespace platform

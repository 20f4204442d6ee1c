#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/JsonFwd.h"

namespace platform {

// Bounds on the JSON the game reads from files: deeper nesting is refused before parsing (the
// parser and every walker over the value recurse), bigger files are refused unread.
struct JsonLimits {
  static constexpr std::size_t MaxDepth = 100;
  static constexpr std::size_t MaxFileBytes = 16u << 20;
  // Longest excerpt of a value (or of a text inside a message) that an error message quotes.
  static constexpr std::size_t MaxExcerpt = 80;
};

// Empty when no array or object in `text` nests deeper than `maxDepth`; otherwise says where
// (byte offset) the limit is passed. Brackets inside strings do not count.
std::string CheckJsonDepth(std::string_view text, std::size_t maxDepth = JsonLimits::MaxDepth);

// Parses `text` after the depth check. Throws LoadError("<what>: ...") on bad or too deep JSON.
Json ParseJsonLimited(std::string_view text, std::string_view what);

// Reads a whole file of at most `maxBytes` (endless files such as /dev/zero included). False,
// with `problem` set, when it cannot be opened (problem empty when it does not exist) or is bigger.
bool ReadFileLimited(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& problem);

// A short form of a value for messages: at most JsonLimits::MaxExcerpt characters, cut with "...".
std::string Excerpt(const Json& value);
// The same for a text: quoted and cut.
std::string ExcerptText(std::string_view text);

}  // namespace platform

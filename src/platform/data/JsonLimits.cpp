/*
 * Guards the reading of JSON text and shortens values for error messages. Files are read in chunks
 * against a size limit, and text is scanned for nesting depth before the recursive parser sees it.
 * Parser errors and excess depth both come out as LoadError. Excerpts are written only until they
 * pass the limit, then cut on a character boundary.
 */
#include "platform/data/JsonLimits.h"

#include <fstream>

#include "platform/data/Json.h"
#include "platform/data/LoadError.h"

namespace platform {
namespace {

// A cut at `n` bytes moved back so that it does not split a UTF-8 sequence.
std::size_t Utf8Cut(std::string_view text, std::size_t n) {
  // Returning early here also keeps text[n] in range below. For "aé" (bytes 61 C3 A9) and n = 2,
  // byte 2 is a continuation byte, so the cut moves back to 1 and keeps "a".
  if (n >= text.size()) return text.size();
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

std::string Quote(std::string_view text, std::size_t max) {
  // One byte beyond max is taken so that a long ASCII text still passes the limit and gets its
  // dots. The replace handler matters because dump would otherwise throw on invalid UTF-8 while an
  // error is being reported.
  return Json(std::string(text.substr(0, Utf8Cut(text, max + 1)))).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes a value until `out` holds more than `max` characters: a huge value costs only its start.
void WriteBounded(const Json& v, std::string& out, std::size_t max) {
  if (out.size() > max) return;
  if (v.is_string()) {
    out += Quote(v.get_ref<const std::string&>(), max);
  } else if (v.is_array()) {
    out += '[';
    bool first = true;
    for (const Json& e : v) {
      // Stopping here leaves the bracket open, which does no harm: Excerpt cuts the text before
      // that point.
      if (out.size() > max) return;
      if (!first) out += ", ";
      first = false;
      WriteBounded(e, out, max);
    }
    out += ']';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (out.size() > max) return;
      if (!first) out += ", ";
      first = false;
      out += Quote(it.key(), max);
      out += ": ";
      WriteBounded(it.value(), out, max);
    }
    out += '}';
  } else {
    // Numbers, booleans and null are short, so they need no bound.
    out += v.dump();
  }
}

}  // namespace

// A single pass that only counts brackets and does not match their kinds; malformed text is left
// for the parser to reject. With maxDepth 2, "[[[" is refused at byte 2.
std::string CheckJsonDepth(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth)
        return "nesting deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(i);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned counter.
      --depth;
    }
  }
  return {};
}

Json ParseJsonLimited(std::string_view text, std::string_view what) {
  if (std::string deep = CheckJsonDepth(text); !deep.empty()) throw LoadError(std::string(what) + ": " + deep);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw LoadError(std::string(what) + ": malformed JSON: " + e.what());
  }
}

bool ReadFileLimited(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& problem) {
  out.clear();
  problem.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = file.string() + ": cannot open the file";
    return false;
  }
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last, short read sets the stream's fail state but still delivers bytes, so gcount is
    // appended before the loop tests the stream again.
    out.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested after each 64 KB chunk, so at most one chunk beyond the limit is ever held.
    if (out.size() > maxBytes) {
      problem = file.string() + ": the file is bigger than " + std::to_string(maxBytes >> 20) + " MB";
      out.clear();
      return false;
    }
  }
  // Reaching the end of the file also sets the fail state, so only bad() tells a real read error.
  // Here out keeps the partial text, so callers must go by the return value.
  if (in.bad()) {
    problem = file.string() + ": reading the file failed";
    return false;
  }
  return true;
}

std::string Excerpt(const Json& value) {
  std::string out;
  WriteBounded(value, out, JsonLimits::MaxExcerpt);
  if (out.size() > JsonLimits::MaxExcerpt) {
    // The three dots are added after the cut, so a shortened excerpt can be 83 bytes long.
    out.resize(Utf8Cut(out, JsonLimits::MaxExcerpt));
    out += "...";
  }
  return out;
}

std::string ExcerptText(std::string_view text) {
  if (text.size() <= JsonLimits::MaxExcerpt) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, Utf8Cut(text, JsonLimits::MaxExcerpt))) + "...\"";
}

}  // namespace platform

/*
 * Trims, splits, replaces and formats UTF-8 text without using the C locale. Trimming decodes
 * whole code points through DecodeAt, so a multi-byte space is removed entirely or not at all, and
 * the string-returning forms copy the result of the view forms. FormatArgs parses each
 * placeholder, has FormatArg::ToText turn the argument into text, and pads the result by code
 * points. Malformed placeholders stay in the output and lead to a warning, not a failure.
 */
#include "platform/text/TextUtil.h"

#include <charconv>

#include "platform/log/Log.h"
#include "platform/text/Numbers.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the well-formed UTF-8 sequence starting at text[i]; returns its length, 0 when the
// bytes there are malformed (overlong forms, surrogates and stray continuation bytes included).
std::size_t DecodeAt(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  const std::size_t left = text.size() - i;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (left < 2 || !IsContinuation(byte(1))) return 0;
    cp = (char32_t(b0 & 0x1F) << 6) | (byte(1) & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3 || !IsContinuation(byte(1)) || !IsContinuation(byte(2))) return 0;
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one from 0xA0 up would
    // encode a surrogate (U+D800 to U+DFFF).
    if ((b0 == 0xE0 && byte(1) < 0xA0) || (b0 == 0xED && byte(1) >= 0xA0)) return 0;
    cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !IsContinuation(byte(1)) || !IsContinuation(byte(2)) || !IsContinuation(byte(3))) return 0;
    // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one from 0x90 up would
    // pass U+10FFFF.
    if ((b0 == 0xF0 && byte(1) < 0x90) || (b0 == 0xF4 && byte(1) >= 0x90)) return 0;
    cp = (char32_t(b0 & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) | (char32_t(byte(2) & 0x3F) << 6) |
         (byte(3) & 0x3F);
    return 4;
  }
  return 0;
}

// Counts the bytes that are not continuation bytes, which equals the number of code points in
// well-formed text.
std::size_t CodePointCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

}  // namespace

bool IsUnicodeWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimStartView(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeAt(text, i, cp);
    // A length of 0 marks malformed bytes; stopping there keeps them and also avoids looping
    // without progress.
    if (length == 0 || !IsUnicodeWhiteSpace(cp)) break;
    i += length;
  }
  return text.substr(i);
}

std::string_view TrimEndView(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // Step back to the lead byte of the last sequence (at most three continuation bytes).
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    char32_t cp = 0;
    const std::size_t length = DecodeAt(text.substr(0, end), start, cp);
    // The decoded sequence must reach exactly to end. A space followed by a stray continuation
    // byte decodes as length 1 where end - start is 2, so trimming stops.
    if (length != end - start || !IsUnicodeWhiteSpace(cp)) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view TrimView(std::string_view text) { return TrimEndView(TrimStartView(text)); }
std::string Trim(std::string_view text) { return std::string(TrimView(text)); }
std::string TrimStart(std::string_view text) { return std::string(TrimStartView(text)); }
std::string TrimEnd(std::string_view text) { return std::string(TrimEndView(text)); }

// Trimming one side is enough, since text made only of white space is used up from the start.
bool IsNullOrWhiteSpace(std::string_view text) { return TrimStartView(text).empty(); }
bool IsNullOrWhiteSpace(const char* text) { return text == nullptr || IsNullOrWhiteSpace(std::string_view(text)); }

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
  // The enum class has no & operator, so the flags are tested as ints.
  const bool removeEmpty = (static_cast<int>(options) & static_cast<int>(SplitOptions::RemoveEmptyEntries)) != 0;
  const bool trim = (static_cast<int>(options) & static_cast<int>(SplitOptions::TrimEntries)) != 0;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    std::string_view part = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (trim) part = TrimView(part);
    if (!(removeEmpty && part.empty())) parts.emplace_back(part);
    if (at == std::string_view::npos) break;
    // After a trailing separator start equals text.size(), which find and substr accept, so "a,"
    // still yields a last empty piece.
    start = at + 1;
  }
  return parts;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // An empty from would match at every start without moving on, and the loop below would never
  // end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  // The search resumes after the match in the source text, so "aaa" with "aa" -> "b" gives "ba".
  for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The format applies to numbers only; Bool, Char and Text ignore it.
std::string FormatArg::ToText(std::string_view format) const {
  switch (_kind) {
    case Kind::Int:
      return FormatNumber(_int, format);
    case Kind::UInt:
      return FormatNumber(_uint, format);
    case Kind::Float:
      // Narrowing back to float selects the float overload, so 0.1f prints as "0.1" and not with
      // the extra digits of its double value.
      return FormatNumber(static_cast<float>(_double), format);
    case Kind::Double:
      return FormatNumber(_double, format);
    case Kind::Bool:
      return _int ? "True" : "False";
    case Kind::Char:
      return std::string(1, static_cast<char>(_int));
    case Kind::Text:
      break;
  }
  return std::string(_text);
}

// Scans the pattern once, left to right. Argument text goes straight to the output, so braces
// inside an argument are not taken as placeholders.
std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16 * count);
  bool malformed = false;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}".
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '}') {
      malformed = true;
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i + 1);
    // Without a closing brace the whole rest of the pattern is copied, including any "{" further
    // on.
    if (close == std::string_view::npos) {
      malformed = true;
      out.append(pattern.substr(i));
      break;
    }
    // {index[,alignment][:format]}
    const std::string_view whole = pattern.substr(i, close - i + 1);
    std::string_view inner = pattern.substr(i + 1, close - i - 1);
    std::string_view format;
    // The format is cut off before the comma is looked for, so a comma after the colon belongs to
    // the format and not to an alignment.
    if (const std::size_t colon = inner.find(':'); colon != std::string_view::npos) {
      format = inner.substr(colon + 1);
      inner = inner.substr(0, colon);
    }
    std::string_view alignmentText;
    if (const std::size_t comma = inner.find(','); comma != std::string_view::npos) {
      alignmentText = TrimView(inner.substr(comma + 1));
      inner = inner.substr(0, comma);
    }
    inner = TrimView(inner);
    std::size_t index = 0;
    int alignment = 0;
    const auto indexResult = std::from_chars(inner.data(), inner.data() + inner.size(), index);
    // from_chars stops at the first character it can't use, so the end pointer is compared to
    // reject "1x". Spaces around the index were trimmed above.
    bool ok = !inner.empty() && indexResult.ec == std::errc{} && indexResult.ptr == inner.data() + inner.size() &&
              index < count;
    // A blank alignment, as in "{0,}", counts as none. A leading "+" is malformed because
    // from_chars doesn't accept it.
    if (ok && !alignmentText.empty()) {
      const auto r = std::from_chars(alignmentText.data(), alignmentText.data() + alignmentText.size(), alignment);
      // Limiting the width to 999 either way keeps a mistyped pattern from producing huge padding.
      ok = r.ec == std::errc{} && r.ptr == alignmentText.data() + alignmentText.size() && alignment > -1000 &&
           alignment < 1000;
    }
    if (!ok) {
      malformed = true;
      out.append(whole);
      i = close + 1;
      continue;
    }
    std::string text = args[index].ToText(format);
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // Width is measured in code points, not bytes: "é" in "{0,3}" gets two spaces although it
    // takes two bytes.
    const std::size_t length = CodePointCount(text);
    if (length < width) {
      // Positive alignment pads on the left (right-aligned), negative on the right.
      if (alignment > 0)
        text.insert(0, width - length, ' ');
      else
        text.append(width - length, ' ');
    }
    out += text;
    i = close + 1;
  }
  // Logged once per call, however many placeholders were bad.
  if (malformed) {
    Log::Warning("Format: malformed placeholder or missing argument in \"" + std::string(pattern) + "\" (" +
                 FormatUInt(count) + " argument(s))");
  }
  return out;
}

}  // namespace platform

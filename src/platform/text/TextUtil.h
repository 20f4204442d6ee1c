#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// True for every Unicode White_Space code point: U+0009–000D, 0020, 0085, 00A0, 1680,
// 2000–200A, 2028, 2029, 202F, 205F, 3000.
bool IsUnicodeWhiteSpace(char32_t c);

// Trimming works on UTF-8 and removes whole white-space code points. Malformed bytes are
// never white space. The *View forms return a view into their argument.
std::string_view TrimView(std::string_view text);
std::string_view TrimStartView(std::string_view text);
std::string_view TrimEndView(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

// Empty, null or only white space.
bool IsNullOrWhiteSpace(std::string_view text);
bool IsNullOrWhiteSpace(const char* text);

enum class SplitOptions { None = 0, RemoveEmptyEntries = 1, TrimEntries = 2 };
constexpr SplitOptions operator|(SplitOptions a, SplitOptions b) {
  return static_cast<SplitOptions>(static_cast<int>(a) | static_cast<int>(b));
}

// Every piece between separators, empty ones included unless asked otherwise: "a,,b" gives
// "a", "", "b"; "" gives one empty piece. TrimEntries trims before empties are removed.
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);
// Every occurrence of from, left to right, without rescanning replacements. An empty from
// leaves the text as it is.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Ordinal (byte) comparisons.
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);
// Only A–Z / a–z change; other bytes (including UTF-8 sequences) are kept.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

// One argument of Format, held by value or by view (valid for the duration of the call).
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Double, Bool, Char, Text };

  template <class T>
  requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
      FormatArg(T v) {  // NOLINT: implicit by design
    if constexpr (std::is_signed_v<T>) {
      _kind = Kind::Int;
      _int = v;
    } else {
      _kind = Kind::UInt;
      _uint = v;
    }
  }
  FormatArg(bool v) : _kind(Kind::Bool), _int(v ? 1 : 0) {}
  FormatArg(char v) : _kind(Kind::Char), _int(static_cast<unsigned char>(v)) {}
  FormatArg(float v) : _kind(Kind::Float), _double(v) {}
  FormatArg(double v) : _kind(Kind::Double), _double(v) {}
  FormatArg(std::string_view v) : _kind(Kind::Text), _text(v) {}
  FormatArg(const std::string& v) : _kind(Kind::Text), _text(v) {}
  FormatArg(const char* v) : _kind(Kind::Text), _text(v ? std::string_view(v) : std::string_view()) {}

  // The argument as text; format is the part after ':' in a placeholder ("F1", "D3", "N0",
  // "000000"), empty for the default form.
  std::string ToText(std::string_view format) const;

 private:
  Kind _kind;
  std::int64_t _int = 0;
  std::uint64_t _uint = 0;
  double _double = 0.0;
  std::string_view _text;
};

std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count);

// Positional placeholders: Format("{0} of {1}", 3, 10) gives "3 of 10". A placeholder may carry
// an alignment and a number format, "{0,6:F1}"; "{{" and "}}" are literal braces. A malformed
// placeholder or a missing argument is copied as it stands and logged as a warning.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(pattern, list.data(), list.size());
}

}  // namespace platform

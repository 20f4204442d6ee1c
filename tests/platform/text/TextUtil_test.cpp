/*
 * Exercises trimming, splitting, replacing and positional formatting on UTF-8 text. Most checks
 * are tables of input and expected text, with attention to where byte-wise handling would cut a
 * character apart. Formatting is tested twice: once with valid patterns, and once with malformed
 * ones that must survive unchanged and be logged.
 */
#include "platform/text/TextUtil.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

TEST(TextUtil, TrimRemovesEveryUnicodeWhiteSpaceCodePoint) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // White space is recognised by whole code points, from both ends. U+00A0 is the bytes C2 A0, so
  // neither a lone C2 nor a lone A0 may be removed.
  const Case cases[] = {
      {"  a b  ", "a b"},
      {"\u00A0x\u3000", "x"},
      {"\t\n\r\v\f x", "x"},
      {"\u2000\u200Ax\u2028\u2029\u202F\u205F\u1680\u0085", "x"},
      {"", ""},
      {" \u3000 ", ""},
      {"\u200Bx\u200B", "\u200Bx\u200B"},  // zero-width space is not white space
      {"\uFEFFx", "\uFEFFx"},              // nor is the byte-order mark
      {"\u00E9 ", "\u00E9"},               // a two-byte letter before a space stays whole
      {" \u3042", "\u3042"},               // a three-byte letter after a space too
      {"x \xC2", "x \xC2"},                // a cut-off sequence is not white space
      {"\xC0\xA0x", "\xC0\xA0x"},          // nor is an overlong U+0020 / U+00A0 form
      {"\xA0x", "\xA0x"},                  // nor a stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text), c.expected) << c.text;

  EXPECT_EQ(TrimStart("\u3000 a \u3000"), "a \u3000");
  EXPECT_EQ(TrimEnd("\u3000 a \u3000"), "\u3000 a");
  EXPECT_EQ(TrimView("  ab "), "ab");
}

TEST(TextUtil, IsNullOrWhiteSpace) {
  // The cast selects the pointer overload; a null pointer counts as blank.
  EXPECT_TRUE(IsNullOrWhiteSpace(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(IsNullOrWhiteSpace(""));
  EXPECT_TRUE(IsNullOrWhiteSpace(" \t\u00A0\u3000"));
  EXPECT_TRUE(IsNullOrWhiteSpace(std::string("\u2029")));
  EXPECT_FALSE(IsNullOrWhiteSpace(" a "));
  EXPECT_FALSE(IsNullOrWhiteSpace("\u200B"));
}

TEST(TextUtil, SplitKeepsEmptyPiecesUnlessAsked) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    SplitOptions options;
    V expected;
  };
  // Without options, n separators give n + 1 pieces, so an empty text still yields one empty
  // piece. With both options, trimming comes before removal: the middle piece of " a , ,b" is a
  // single space, becomes empty and is then dropped.
  const Case cases[] = {
      {"a,,b", SplitOptions::None, V{"a", "", "b"}},
      {"", SplitOptions::None, V{""}},
      {",a,", SplitOptions::None, V{"", "a", ""}},
      {",a,,b,", SplitOptions::RemoveEmptyEntries, V{"a", "b"}},
      {" a , ,b", SplitOptions::TrimEntries, V{"a", "", "b"}},
      {" a , ,b", SplitOptions::TrimEntries | SplitOptions::RemoveEmptyEntries, V{"a", "b"}},
      {"", SplitOptions::RemoveEmptyEntries, V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, ',', c.options), c.expected) << c.text;
}

TEST(TextUtil, ReplaceCaseAndAffixes) {
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");  // replacements are not rescanned
  // An empty search text matches nothing, so the input comes back unchanged.
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Replace("Stage_{0}_{0}", "{0}", "3"), "Stage_3_3");
  EXPECT_EQ(Replace("abc", "abcd", "x"), "abc");
  EXPECT_TRUE(StartsWith("Stage_1", "Stage_"));
  EXPECT_FALSE(StartsWith("St", "Stage_"));
  EXPECT_TRUE(EndsWith("box.json", ".json"));
  EXPECT_TRUE(Contains("abc", ""));
  EXPECT_EQ(ToLowerAscii("\u00C0BC-Z"), "\u00C0bc-z");  // only ASCII letters change
  EXPECT_EQ(ToUpperAscii("abc\u00E9"), "ABC\u00E9");
}

TEST(TextUtil, FormatFillsPositionalPlaceholders) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  const std::string name = "Orange";
  // Arguments are chosen by index and may repeat. Doubled braces stand for literal ones. The
  // number after the comma is a minimum width: 5 pads 42 on the left with three spaces, and -5
  // pads it on the right. A part after the colon formats the number, with halves rounded away from
  // zero, so 12.25 with F1 is 12.3.
  const Case cases[] = {
      {Format("{0} of {1}", 3, 10), "3 of 10"},
      {Format("Stage_Unlocked_{0}", 2), "Stage_Unlocked_2"},
      {Format("{1}{0}{1}", "a", name), "OrangeaOrange"},
      {Format("{{0}} is {0}", 'x'), "{0} is x"},
      {Format("no placeholders"), "no placeholders"},
      {Format("{0:F1}%", 12.25), "12.3%"},
      {Format("{0:F0}", 12.5f), "13"},
      {Format("[{0,5}]", 42), "[   42]"},
      {Format("[{0,-5}]", 42), "[42   ]"},
      {Format("[{0,3}]", "\u00E9"), "[  \u00E9]"},  // width counts code points
      {Format("{0} {1}", true, false), "True False"},
      {Format("{0} {1} {2}", 1.5f, 0.1f, 0.1), "1.5 0.1 0.1"},
      {Format("{0}", std::int64_t{-9'000'000'000}), "-9000000000"},
      {Format("{0}", std::uint64_t{18'446'744'073'709'551'615u}), "18446744073709551615"},
      {Format("{0:D3}|{0:000000}", 7), "007|000007"},
      {Format("{ 0 }", 5), "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(TextUtil, FormatKeepsMalformedPlaceholdersAndWarns) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // The capture has to exist before the table, because the Format calls run while the array is
  // being initialised.
  LogCapture capture;
  const Case cases[] = {
      {Format("{2}", 1), "{2}"}, {Format("a {0", 1), "a {0"}, {Format("a}b"), "a}b"},        {Format("{x}", 1), "{x}"},
      {Format("{}", 1), "{}"},   {Format("{-1}", 1), "{-1}"}, {Format("{0,x}", 1), "{0,x}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  // One warning for each of the seven malformed patterns; a row added above changes this count.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 7);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"{2}\""));
}

}  // namespace
}  // namespace platform

/*
 * Checks text lookup by language against small JSON files written for each fixture test. SetUp
 * points the global content root at a temporary folder, and TearDown puts the language and root
 * back, so nothing leaks into later tests. The last test covers placeholder filling and needs no
 * files.
 */
#include "platform/text/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

class StringTableTest : public ::testing::Test {
 protected:
  // The old root is saved before it is replaced. The folder carries the test's name, so different
  // tests do not share files.
  void SetUp() override {
    _previousRoot = Resources::ContentRoot();
    _root = std::filesystem::temp_directory_path() /
            ("pt_strings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(_root / "Locales");
    Write("en", R"({"greeting": "Hello", "count": "{0} of {1}", "only.en": "English only"})");
    // This table has no "only.en" and holds a number under "bad"; the fallback test relies on
    // both.
    Write("ru", R"({"greeting": "Привет", "count": "{0} из {1}", "bad": 5})");
    Resources::SetContentRoot(_root);
    StringTable::Reset();
  }
  // The folder is deleted last, once the content root no longer points into it.
  void TearDown() override {
    StringTable::SetLanguage(StringTable::kFallbackLanguage);
    StringTable::Reset();
    Resources::SetContentRoot(_previousRoot);
    std::filesystem::remove_all(_root);
  }
  void Write(const std::string& language, const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(_root / "Locales" / (language + ".json")) << json;
  }

  std::filesystem::path _root;
  std::filesystem::path _previousRoot;
};

TEST_F(StringTableTest, TextsComeFromTheCurrentLanguageWithEnglishAsFallback) {
  LogCapture log;
  StringTable::SetLanguage("ru");
  EXPECT_EQ(StringTable::Get("greeting"), "Привет");
  EXPECT_EQ(StringTable::Get("only.en"), "English only");
  EXPECT_EQ(StringTable::Get("only.en"), "English only");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a missing key is reported once";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Locales/ru.json: bad"));
  // A key found in neither language comes back as its own text.
  EXPECT_EQ(StringTable::Get("nowhere"), "nowhere");

  StringTable::SetLanguage("en");
  EXPECT_EQ(StringTable::Get("greeting"), "Hello");
}

TEST_F(StringTableTest, ChangingTheLanguageChangesTheRevisionAndWhatATextShows) {
  Text text;
  text.text = "Hello";
  text.key = "greeting";
  const auto before = StringTable::Revision();
  StringTable::SetLanguage("ru");
  EXPECT_NE(StringTable::Revision(), before);
  EXPECT_EQ(text.GetText(), "Привет");
  // After SetText the key no longer decides what is shown.
  text.SetText("42");
  EXPECT_EQ(text.GetText(), "42") << "a text set by code is shown as it is";
}

TEST_F(StringTableTest, AnUnknownLanguageShowsEnglishAndSaysSo) {
  LogCapture log;
  StringTable::SetLanguage("xx");
  EXPECT_EQ(StringTable::Get("greeting"), "Hello");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Locales/xx"));
}

TEST(FormatText, ReplacesNumberedPlaceholdersOnly) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Only two arguments are passed, so "{2}" has no value and stays as written.
  const Case cases[] = {
      {"{0}/{1}", "3/10"},        {"{1} after {0}", "10 after 3"},
      {"{2} stays", "{2} stays"}, {"{x} and {} stay", "{x} and {} stay"},
      {"open {", "open {"},       {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.pattern, {"3", "10"}), c.expected) << c.pattern;
}

}  // namespace
}  // namespace platform

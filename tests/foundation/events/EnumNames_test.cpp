/*
 * Pins down the mapping between enum values and their text in both directions. A table check
 * compares each listed enum with literal numbers and names, and the remaining cases cover values
 * without a name, which become decimal text, and text that must be refused. A small signed enum
 * with its own name table brings in the limits of a narrow underlying type.
 */
#include "foundation/events/EnumNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "foundation/events/EventKeys.h"

namespace foundation {
namespace {

enum class Signed8 : std::int8_t { Low = -1 };
}  // namespace

// A specialization cannot be declared inside the unnamed namespace, so that namespace is closed
// before this point and reopened afterwards.
template <>
struct EnumNameTable<Signed8> {
  static constexpr std::array<NamedValue<Signed8>, 1> entries{{{Signed8::Low, "Low"}}};
};

namespace {

// The tables are data stored in scenes by number: every member, value and name must match.
template <class E>
void ExpectTable(std::initializer_list<std::pair<int, std::string_view>> expected) {
  // Members are compared by position, so the expected list must follow the order of the enum's
  // table as well as its contents.
  auto values = EnumValues<E>();
  // Has to stop the test on a mismatch, because the loop indexes values by the length of expected.
  ASSERT_EQ(values.size(), expected.size());
  std::size_t i = 0;
  for (const auto& [number, name] : expected) {
    EXPECT_EQ(static_cast<int>(values[i]), number) << name;
    EXPECT_EQ(EnumName(values[i]), name);
    EXPECT_EQ(EnumFromName<E>(name), values[i]);
    ++i;
  }
}

// The literal numbers are deliberate: inserting or reordering a member shifts later values and
// fails here. Equal names may carry different numbers, as Clear does with 5 in MainEnumEvent and 0
// in MainEvents.
TEST(EnumNamesTest, KeyEnumsHaveTheirMembersValuesAndNames) {
  ExpectTable<MainEnumEvent>({{0, "NextLevel"},
                              {1, "Restart"},
                              {2, "Win"},
                              {3, "Fail"},
                              {4, "Pause"},
                              {5, "Clear"},
                              {6, "PrepareLevel"},
                              {7, "PreparePlayer"},
                              {8, "PrepareGame"},
                              {9, "GeneratePlayer"},
                              {10, "SetFinishPoint"}});
  ExpectTable<GameStatesEM>({{0, "Paused"}, {1, "EndGame"}, {2, "StartGame"}, {3, "OnWin"}, {4, "OnFail"}});
  ExpectTable<PopupsEnum>({{0, "OpenStartGame"}, {1, "OpenLosePopup"}, {2, "OpenWinPopup"}});
  ExpectTable<MainEvents>({{0, "Clear"},
                           {1, "PreparePlayer"},
                           {2, "PrepareLevel"},
                           {3, "PrepareGame"},
                           {4, "GameStarted"},
                           {5, "GameEnded"}});
  ExpectTable<GenerateEnumEM>({{0, "Generate"}, {1, "Update"}, {2, "SetPlayer"}});
  ExpectTable<CameraEM>({{0, "StopShake"}, {1, "StartShake"}});
  ExpectTable<MetaEvents>({{0, "UpgradeStarted"},
                           {1, "UpgradeEnded"},
                           {2, "PlayerSpeedUpgraded"},
                           {3, "PlayerAgilityUpgraded"},
                           {4, "PlayerStrengthUpgraded"}});
}

TEST(EnumNamesTest, UnnamedValueBecomesItsDecimalNumberAndParsesBack) {
  struct Case {
    MainEnumEvent value;
    std::string_view text;
  };
  // Eleven is one past the last named member, -7 lies below the first, and 2147483647 is the
  // largest 32-bit int.
  for (const Case& c : {Case{static_cast<MainEnumEvent>(11), "11"}, Case{static_cast<MainEnumEvent>(-7), "-7"},
                        Case{static_cast<MainEnumEvent>(2147483647), "2147483647"}}) {
    EXPECT_EQ(EnumName(c.value), c.text);
    EnumKeyBuffer buffer;
    EXPECT_EQ(EnumKey(c.value, buffer), c.text);
    EXPECT_EQ(EnumFromName<MainEnumEvent>(c.text), c.value);
  }
  // The underlying type is a character type on common platforms, so the value must be widened to a
  // number before formatting; -128 is its lowest value.
  EXPECT_EQ(EnumName(static_cast<Signed8>(-128)), "-128");
  EXPECT_EQ(EnumName(Signed8::Low), "Low");
}

TEST(EnumNamesTest, UnnamedTextIsCachedAndStaysValid) {
  std::string_view first = EnumName(static_cast<CameraEM>(99));
  EnumName(static_cast<CameraEM>(100));  // another cached entry must not move the first
  std::string_view second = EnumName(static_cast<CameraEM>(99));
  // Comparing addresses, not text, shows that the second request reused the stored characters and
  // that adding "100" in between did not move them.
  EXPECT_EQ(first.data(), second.data());
  EXPECT_EQ(first, "99");
}

TEST(EnumNamesTest, FromNameRejectsTextThatIsNeitherNameNorNumber) {
  // Matching is case-sensitive and trims nothing. Numbers must fill the whole text, take no plus
  // sign and fit the enum, which 99999999999 does not.
  for (std::string_view text : {"", "win", "WIN", " Win", "Win ", "1x", " 1", "+1", "99999999999"}) {
    EXPECT_FALSE(EnumFromName<MainEnumEvent>(text).has_value()) << '"' << text << '"';
  }
  // Parses as an int but exceeds 127, the maximum of the 8-bit type, so the range check must use
  // the enum's underlying type.
  EXPECT_FALSE(EnumFromName<Signed8>("200").has_value());
}

}  // namespace
}  // namespace foundation

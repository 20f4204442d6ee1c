#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "platform/ui/Text.h"
#include "utilities/views/DigitalIntCounter.h"
#include "utilities/views/IntCounterView.h"
#include "utilities/views/RangeView.h"

using utilities::DigitalIntCounter;

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class IntCountersTest : public views_test::ViewsTest {
 protected:
  // A rolling counter on a text, built from data with the given extra fields.
  DigitalIntCounter* Counter(const std::string& fields = "") {
    const std::string name = "Counter" + std::to_string(_made++);
    Build(R"({ "name": ")" + name + R"(", "components": [ { "type": "RectTransform" }, { "type": "Text" },
        { "type": "DigitalIntCounter", "_target": { "ref": ")" +
          name + "\" }" + (fields.empty() ? "" : ", " + fields) + " } ] }");
    return Get<DigitalIntCounter>(name);
  }
  static const std::string& Shown(const DigitalIntCounter* counter) {
    return counter->GetComponent<platform::Text>()->text;
  }

 private:
  int _made = 0;
};

TEST_F(IntCountersTest, DigitsFollowTheFormatAndTheZeroRule) {
  struct Case {
    const char* format;
    bool trim;
    const char* prefix;
    const char* postfix;
    std::int64_t value;
    const char* shown;
  };
  const std::vector<Case> cases{
      {"000000", true, "", "", 0, "0"},
      {"000000", true, "", "", 42, "42"},
      {"000000", false, "", "", 42, "000042"},
      {"000000", false, "", "", 0, "000000"},
      {"000000", true, "", "", 1234567, "1234567"},  // more digits than the pattern: all kept
      {"000000", true, "", "", 100, "100"},          // only leading zeros go
      {"000000", true, "$", "", 0, "$0"},            // the prefix stays, the digits read "0"
      {"000000", true, "", " pts", 0, "0 pts"},
      {"000000", false, "x", "!", 7, "x000007!"},
      {"000000", true, "", "", -42, "-42"},  // zeros after the sign go as well
      {"", true, "", "", 0, "0"},
      {"", false, "+", "", 350, "+350"},
      {"#", false, "", "", 0, "0"},  // an empty pattern result still reads "0"
      {"000000", true, "", "", 2'147'483'740, "2147483740"},
      {"000000", true, "", "", kMax, "9223372036854775807"},
      {"000000", false, "", "", kMin, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.trim ? " trimmed " : " ") + c.prefix + "|" + c.postfix + " " +
                 std::to_string(c.value));
    DigitalIntCounter* counter = Counter();
    counter->SetFormat(c.format);
    counter->SetTrimZeros(c.trim);
    counter->Prefix = c.prefix;
    counter->Postfix = c.postfix;
    counter->SetValue(c.value);
    EXPECT_EQ(Shown(counter), c.shown);
    EXPECT_EQ(counter->Format(c.value), c.shown);
  }
}

// What the text shows right after UpdateValue and then after each frame, until the roll ends.
TEST_F(IntCountersTest, RollingStepsTowardsTheTargetOncePerFrame) {
  struct Case {
    std::int64_t from;
    std::int64_t to;
    int step;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases{
      {10, 13, 2, {"12", "13"}},
      {13, 10, 2, {"11", "10"}},
      {0, 3, 1, {"1", "2", "3"}},
      {0, 3, 0, {"1", "2", "3"}},  // a step of 0 still ends
      {0, 2, -5, {"1", "2"}},      // and so does a negative one
      {5, 5, 1, {"5"}},
      {0, 7, 10, {"7"}},                                                    // never passes the target
      {kMax - 3, kMax, 2, {"9223372036854775806", "9223372036854775807"}},  // and never wraps past the limits
      {kMin + 3, kMin, 2, {"-9223372036854775807", "-9223372036854775808"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " by " + std::to_string(c.step));
    DigitalIntCounter* counter = Counter(R"("_format": "0", "_step": )" + std::to_string(c.step));
    counter->SetValue(c.from);
    counter->UpdateValue(c.to);
    std::vector<std::string> seen{Shown(counter)};
    for (int frame = 0; frame < 10 && counter->isRolling(); ++frame) {
      Frames(1);
      if (Shown(counter) != seen.back()) seen.push_back(Shown(counter));
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_FALSE(counter->isRolling());
    EXPECT_EQ(counter->currentValue(), c.to);
  }
}

// Big jumps take bigger steps, so a roll never takes more than kMaxRollFrames frames; small ones
// keep the configured step.
TEST_F(IntCountersTest, AnyJumpEndsWithinTheRollFrameLimit) {
  struct Case {
    std::int64_t from;
    std::int64_t to;
    int frames;  // frames until the target is shown
  };
  const std::vector<Case> cases{
      {2'147'483'640, 2'147'483'740, 100},
      {0, 1000, 112},  // steps of 9
      {kMin, kMax, 120},
      {kMax, 0, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    DigitalIntCounter* counter = Counter(R"("_format": "0")");
    counter->SetValue(c.from);
    counter->UpdateValue(c.to);
    int frames = 1;  // the first step is shown at once
    std::int64_t last = counter->currentValue();
    while (counter->currentValue() != c.to && frames < 1000) {
      Frames(1);
      ++frames;
      EXPECT_TRUE(c.from < c.to ? counter->currentValue() > last : counter->currentValue() < last);
      last = counter->currentValue();
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(Shown(counter), std::to_string(c.to));
  }
}

// A second value while rolling replaces the roll: one step per frame, ending at the new value.
TEST_F(IntCountersTest, NewTargetMidRollDoesNotStackRolls) {
  DigitalIntCounter* counter = Counter(R"("_format": "0", "_trimZeros": true)");
  counter->SetValue(0);
  counter->UpdateValue(100);
  Frames(4);
  ASSERT_EQ(counter->currentValue(), 5);
  counter->UpdateValue(20);
  EXPECT_EQ(counter->currentValue(), 6);
  Frames(3);
  EXPECT_EQ(counter->currentValue(), 9);  // two rolls at once would have made 12
  Frames(20);
  EXPECT_EQ(Shown(counter), "20");
  EXPECT_FALSE(counter->isRolling());

  // Turning back below the shown value mid-roll ends at the lower value.
  counter->UpdateValue(40);
  Frames(5);
  counter->UpdateValue(22);
  Frames(30);
  EXPECT_EQ(counter->currentValue(), 22);
  EXPECT_EQ(Shown(counter), "22");

  // SetValue stops a roll at once.
  counter->UpdateValue(60);
  Frames(2);
  counter->SetValue(3);
  Frames(5);
  EXPECT_EQ(Shown(counter), "3");
  EXPECT_EQ(counter->targetValue(), 3);
}

TEST_F(IntCountersTest, CounterThatCannotRollShowsTheValueAtOnce) {
  DigitalIntCounter* counter = Counter(R"("_format": "0")");
  counter->SetValue(1);
  counter->gameObject()->SetActive(false);
  counter->UpdateValue(50);
  EXPECT_EQ(Shown(counter), "50");
  EXPECT_EQ(counter->currentValue(), 50);

  // A roll cut short by deactivation picks up again when the counter comes back.
  counter->gameObject()->SetActive(true);
  counter->UpdateValue(60);
  Frames(2);
  counter->gameObject()->SetActive(false);
  Frames(3);
  const int paused = counter->currentValue();
  EXPECT_LT(paused, 60);
  counter->gameObject()->SetActive(true);
  Frames(20);
  EXPECT_EQ(Shown(counter), "60");
}

// Counters are driven from data by method name (here a range view's value-changed list).
TEST_F(IntCountersTest, DirectCounterWritesPrefixValuePostfix) {
  Build(R"({ "name": "Hud", "components": [ { "type": "RectTransform" } ], "children": [
      { "name": "Coins", "components": [ { "type": "RectTransform" }, { "type": "Text" },
          { "type": "DirectIntCounterView", "_target": { "ref": "Hud/Coins" }, "Prefix": "x", "Postfix": " coins" } ] },
      { "name": "Range", "components": [ { "type": "RectTransform" },
          { "type": "RangeTextView", "_events": { "_onValueChanged": [
              { "target": "Hud/Coins", "component": "DirectIntCounterView", "method": "UpdateValue" } ] } } ] } ] })");
  auto* counter = Get<utilities::IntCounterView>("Hud/Coins");
  counter->SetValue(0);
  EXPECT_EQ(Get<platform::Text>("Hud/Coins")->text, "x0 coins");
  counter->UpdateValue(-3);
  EXPECT_EQ(Get<platform::Text>("Hud/Coins")->text, "x-3 coins");
  Get<utilities::RangeView>("Hud/Range")->SetValues(12, 20);
  EXPECT_EQ(Get<platform::Text>("Hud/Coins")->text, "x12 coins");
}

}  // namespace

/*
 * Exercises a float-backed storage at the edges of its number range: counts too large for an int,
 * ranges with no width or too wide a span, NaN, and limits that no float can hold. Most cases
 * build the storage directly and read back its amount, quantity, capacity or normalized value. The
 * loading cases pass JSON through the real scene builder into a small test component, so a bad
 * range has to fail there with an error. The last step feeds parameters loaded that way into a
 * storage.
 */
#include "loot/FloatValueStorage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LootFixture.h"
#include "platform/data/Json.h"
#include "platform/data/LoadError.h"
#include "platform/scene/SceneBuilder.h"
#include "support/TestTypes.h"

namespace loot_test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A component that keeps the numbers of a value storage in its data, as game data would.
class FuelGauge : public platform::Behaviour {
  PT_REFLECT(loot_test, FuelGauge)

 public:
  loot::FloatStorageParameters tank;
  // The key given here is also the one in the test JSON and in the expected error paths such as
  // FuelGauge.tank._maxValue, so the three have to change together.
  void Fields(platform::FieldVisitor& v) override { v.Field("tank", tank); }
};

class FloatValueStorageTest : public LootTest {
 protected:
  // The scene JSON names the component only by its type string, so the type is registered before
  // any test calls LoadGauge.
  FloatValueStorageTest() { testing_support::RegisterTestType<FuelGauge>(); }

  loot::FloatValueStorage* Make(float initial, float min, float max) { return MakeFloatStorage(initial, min, max); }
  // Builds a gauge object from `tank`, the JSON text of its parameters, as a scene file would.
  FuelGauge* LoadGauge(const std::string& tank) {
    // Taking the parameters as text rather than floats lets a number such as 1e39 reach the loader
    // unchanged.
    const auto json = platform::Json::parse(R"({ "name": "Gauge", "components": [ { "type": "FuelGauge", "tank": )" +
                                            tank + " } ] }");
    // The JSON is already parsed, so nothing here reads this path; the failure cases look for it
    // in the error message.
    platform::SceneBuilder builder(engine(), "Scenes/Garage.json");
    platform::GameObject* go = builder.Build(json, nullptr, engine().activeScene(), false);
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    return go->GetComponent<FuelGauge>();
  }
};

// Amounts and maxima past what an int holds count as the nearest int; a capacity of 1e12 is not
// a negative number of items.
TEST_F(FloatValueStorageTest, QuantityAndCapacitySaturateAtTheIntRange) {
  // The huge amount row shows that Add may pass the maximum: 5e9 goes into a storage of 10 and
  // only the int view saturates. The 2^31 row is one above INT_MAX, which a float cannot
  // represent: INT_MAX itself rounds up to 2^31, so a plain greater-than comparison in float would
  // miss it.
  struct Case {
    const char* name;
    float max;
    float add;
    int quantity;
    int capacity;
  } cases[] = {
      {"huge maximum", 1e12f, 0.f, 0, INT_MAX},          {"huge amount", 10.f, 5e9f, INT_MAX, 10},
      {"huge debt", 10.f, -5e9f, INT_MIN, 10},           {"infinite amount", 10.f, kInf, INT_MAX, 10},
      {"exactly 2^31", 10.f, 2147483648.f, INT_MAX, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loot::FloatValueStorage* s = Make(0.f, -1e12f, c.max);
    s->Add(c.add);
    EXPECT_EQ(s->Quantity(), c.quantity);
    EXPECT_EQ(s->Capacity(), c.capacity);
    EXPECT_TRUE(std::isfinite(s->Amount->Value())) << "the amount itself stays a number";
  }
}

TEST_F(FloatValueStorageTest, NormalizedValueOfAPointRangeAndOfAHugeRange) {
  // A point range would divide zero by zero, so the result is defined as 0 below the point and 1
  // at it. In the last row the span is 6e38, above the float limit of about 3.4e38, yet the
  // midpoint still has to give 0.5.
  struct Case {
    const char* name;
    float min, max, set;
    float normalized;
  } cases[] = {
      {"point range, below", 2.f, 2.f, 1.f, 0.f},
      {"point range, at it", 2.f, 2.f, 2.f, 1.f},
      {"span past the float range", -3e38f, 3e38f, 0.f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loot::FloatValueStorage* s = Make(c.set, c.min, c.max);
    // Only the first row gets here: with minimum 2 and set 1 it removes another 1, so the amount
    // ends below the point even if the storage started at its minimum.
    if (c.set < c.min) s->Remove(c.min - c.set);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), c.normalized);
  }
}

// A value that is not a number is refused: the amount stays what it was and the error names the
// storage's object.
TEST_F(FloatValueStorageTest, NotANumberNeverBecomesTheAmount) {
  ExpectErrors();
  loot::FloatValueStorage* s = Make(1.f, 0.f, 5.f);
  // This route ends differently from Add and Remove: the amount moves from 1 to the minimum 0,
  // while a NaN given to Add or Remove below leaves the 3 untouched.
  s->SetValueInternal(kNaN);
  EXPECT_FLOAT_EQ(s->Amount->Value(), 0.f) << "clamped to the minimum";
  s->Add(3.f);
  s->Add(kNaN);
  s->Remove(kNaN);
  EXPECT_FLOAT_EQ(s->Amount->Value(), 3.f);
  EXPECT_EQ(s->Quantity(), 3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Value"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not a number"));
}

TEST_F(FloatValueStorageTest, NumbersAFloatCannotHoldOrAReversedRangeFailTheLoad) {
  struct Case {
    const char* tank;
    const char* field;
    const char* says;
  } cases[] = {
      {R"({ "_maxValue": 1e39 })", "FuelGauge.tank._maxValue", "beyond what a float holds"},
      {R"({ "_minValue": -1e39 })", "FuelGauge.tank._minValue", "beyond what a float holds"},
      {R"({ "_initialValue": 5e38, "_maxValue": 9 })", "FuelGauge.tank._initialValue", "beyond what a float holds"},
      {R"({ "_minValue": 5, "_maxValue": 1 })", "FuelGauge.tank._maxValue", "below the minimum 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tank);
    try {
      LoadGauge(c.tank);
      ADD_FAILURE() << "loaded";
    } catch (const platform::LoadError& e) {
      const std::string message = e.what();
      for (const char* part : {"Scenes/Garage.json", "Gauge", c.field, c.says})
        EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    // A failed load must not leave a half-built object in the scene.
    EXPECT_EQ(engine().Find("Gauge"), nullptr);
  }
  // A point range is fine.
  FuelGauge* gauge = LoadGauge(R"({ "_initialValue": 4, "_minValue": 4, "_maxValue": 4 })");
  // The storage starts with a range of 0 to 1, so the 4 checked below can only come from Init.
  loot::FloatValueStorage* s = Make(0.f, 0.f, 1.f);
  s->Init(gauge->tank);
  EXPECT_FLOAT_EQ(s->Amount->Value(), 4.f);
  EXPECT_FLOAT_EQ(s->NormalizedValue(), 1.f);
}

}  // namespace
}  // namespace loot_test

/*
 * Checks that a record made of plain fields, a list and a polymorphic value survives being written
 * to JSON and read back, that copying it copies the polymorphic value too, and that bad text fails
 * with a message naming the field. A record describes itself through one Fields method, which
 * serves both writing and reading. The concrete class behind a polymorphic value is stored under
 * "type" and looked up by that name, so it has to be registered before it is read.
 */
#include <gtest/gtest.h>

#include "platform/data/JsonUtility.h"
#include "platform/data/Poly.h"
#include "platform/data/TypeRegistry.h"
#include "support/TestTypes.h"

namespace {

struct Price : platform::Reflected {
  std::string_view TypeName() const override { return "Price"; }
};
struct CoinPrice : Price {
  PT_REFLECT(tests, CoinPrice)

 public:
  int amount = 0;
  void Fields(platform::FieldVisitor& v) override { v.Field("amount", amount); }
};

struct QuestRecord {
  std::string id = "q";
  int progress = 0;
  float reward = 1.5f;
  std::vector<int> steps;
  platform::Poly<Price> price;
  // The order of these calls is the order of the keys in the written text, and the strings are the
  // keys. Renaming or reordering them breaks the exact comparison in the first test.
  void Fields(platform::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("progress", progress);
    v.Field("reward", reward);
    v.Field("steps", steps);
    v.Field("price", price);
  }
};

TEST(Records, WrittenInDeclarationOrderAndReadBack) {
  testing_support::RegisterTestType<CoinPrice>();
  QuestRecord r;
  r.id = "daily_1";
  r.progress = 3;
  r.steps = {1, 2};
  r.price.reset(std::make_unique<CoinPrice>());
  // The cast is valid because the line above put a CoinPrice there.
  static_cast<CoinPrice*>(r.price.get())->amount = 40;
  const std::string text = platform::JsonUtility::ToJson(r);
  EXPECT_EQ(text,
            R"({"id":"daily_1","progress":3,"reward":1.5,"steps":[1,2],"price":{"type":"CoinPrice","amount":40}})");
  auto back = platform::JsonUtility::FromJson<QuestRecord>(text);
  EXPECT_EQ(back.id, "daily_1");
  EXPECT_EQ(back.steps, (std::vector<int>{1, 2}));
  // Stops the test here if no price was built, as the next check dereferences it.
  ASSERT_TRUE(back.price);
  EXPECT_EQ(static_cast<CoinPrice*>(back.price.get())->amount, 40);
}

TEST(Records, PolymorphicValuesCopyDeeply) {
  testing_support::RegisterTestType<CoinPrice>();
  QuestRecord a;
  a.price.reset(std::make_unique<CoinPrice>());
  QuestRecord b = a;
  static_cast<CoinPrice*>(b.price.get())->amount = 9;
  // The copy was set to 9 and the source must still hold the default 0, so the two records don't
  // share one price.
  EXPECT_EQ(static_cast<CoinPrice*>(a.price.get())->amount, 0);
  EXPECT_NE(a.price.get(), b.price.get());
}

struct BadText {
  const char* text;
  const char* mentions;
};

class BadRecordText : public ::testing::TestWithParam<BadText> {};

TEST_P(BadRecordText, FailsNamingTheField) {
  QuestRecord r;
  try {
    // The last argument is the label that opens the error message, as in "QuestData: id: expected
    // a text".
    platform::JsonUtility::FromJsonOverwrite(GetParam().text, r, "QuestData");
    FAIL() << "no error";
  } catch (const platform::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

// The second string need only occur somewhere in the message. 99999999999 is whole but above
// 2147483647, the top of a 32-bit int, so it is out of range rather than the wrong kind. List
// positions count from 0, which makes "x" steps[1].
INSTANTIATE_TEST_SUITE_P(Cases, BadRecordText,
                         ::testing::Values(BadText{"{\"id\": 3}", "QuestData: id: expected a text"},
                                           BadText{"{\"progress\": 1.5}", "progress: expected a whole number"},
                                           BadText{"{\"progress\": 99999999999}", "progress: number out of range"},
                                           BadText{"{\"steps\": [1, \"x\"]}", "steps[1]: expected a whole number"},
                                           BadText{"{\"price\": {\"type\": \"Nope\"}}", "price: unknown type 'Nope'"},
                                           BadText{"{\"extra\": 1}", "unknown field 'extra'"},
                                           BadText{"{\"id\": ", "QuestData: malformed JSON"}));

}  // namespace

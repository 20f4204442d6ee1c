/*
 * Tests a counter that spawns a floating text for each value it is given. The counter and its
 * spawn point are built from scene data, and the spawned copies are then found by their
 * FallingText component. One test follows a single copy through its whole life; the others cover
 * several values at once and a template that cannot be loaded.
 */
#include "utilities/views/FallingIntCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "ViewsFixture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "utilities/views/FallingText.h"

using platform::Ref;
using platform::Vec3;

namespace {

class FallingIntCounterTest : public views_test::ViewsTest {
 protected:
  // The point is built first because the counter's spawnPoint refers to it by name. The prefab
  // path goes into the JSON unescaped, so it must hold no quotes or backslashes.
  utilities::FallingIntCounter* Counter(const char* prefab) {
    Build(R"({ "name": "Point", "transform": { "position": [0, 1, 5] } })");
    Build(std::string(R"({ "name": "Counter", "components": [ { "type": "FallingIntCounter", "Prefix": "+",
        "_spawn": { "prefab": ")") +
          prefab + R"(", "spawnPoint": { "ref": "Point" } },
        "_optional": { "color": "#FFCC00" } } ] })");
    return Get<utilities::FallingIntCounter>("Counter");
  }
  std::vector<utilities::FallingText*> Floating() { return engine().FindObjectsOfType<utilities::FallingText>(); }
};

TEST_F(FallingIntCounterTest, NumberPopsUpRisesFadesAndGoes) {
  utilities::FallingIntCounter* counter = Counter("Templates/Views/FallingText");
  Frames(1);
  counter->UpdateValue(25);
  std::vector<utilities::FallingText*> made = Floating();
  ASSERT_EQ(made.size(), 1u);
  // Ref tests false once its object is destroyed, which lets the checks below ask whether the copy
  // still exists; a raw pointer could not tell.
  Ref<platform::GameObject> copy(made[0]->gameObject());
  Ref<platform::Text> text(copy->GetComponentInChildren<platform::Text>());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "+25");
  EXPECT_FLOAT_EQ(text->color.r, 1.f);
  // The optional color #FFCC00 has green 204, and 204 / 255 = 0.8.
  EXPECT_FLOAT_EQ(text->color.g, 0.8f);
  EXPECT_FLOAT_EQ(text->color.b, 0.f);
  EXPECT_FLOAT_EQ(text->color.a, 1.f);

  // Placed around the spawn point within the default ranges.
  const Vec3 start = copy->transform()->position();
  // The point is at (0, 1, 5), so the offsets are up to 1.5 either way in x and z, and 0 to 0.5
  // upwards in y.
  EXPECT_GE(start.x, -1.5f);
  EXPECT_LE(start.x, 1.5f);
  EXPECT_GE(start.y, 1.f);
  EXPECT_LE(start.y, 1.5f);
  EXPECT_GE(start.z, 3.5f);
  EXPECT_LE(start.z, 6.5f);

  // Now 0.4 s old: the copy has risen straight up and is partly faded. Two more frames make 0.6 s,
  // still within its lifetime.
  Frames(4, 0.1f);
  ASSERT_TRUE(copy);
  EXPECT_GT(copy->transform()->position().y, start.y + 0.5f);
  EXPECT_NEAR(copy->transform()->position().x, start.x, 1e-4f);
  EXPECT_LT(text->color.a, 1.f);
  EXPECT_GT(text->color.a, 0.f);
  const float midAlpha = text->color.a;
  Frames(2, 0.1f);
  ASSERT_TRUE(copy);
  EXPECT_LT(text->color.a, midAlpha);

  Frames(2, 0.1f);  // past the 0.7 s lifetime
  EXPECT_FALSE(copy);
  EXPECT_TRUE(Floating().empty());
}

TEST_F(FallingIntCounterTest, EveryValueGetsItsOwnNumber) {
  utilities::FallingIntCounter* counter = Counter("Templates/Views/FallingText");
  counter->SetValue(1);
  counter->UpdateValue(2);
  counter->UpdateValue(std::numeric_limits<std::int64_t>::max());
  // No frame has run since the values were set, so all three copies must be made at once and none
  // has expired.
  std::vector<utilities::FallingText*> made = Floating();
  ASSERT_EQ(made.size(), 3u);
  // The start positions are random, but the fixture's fixed seed makes them the same in each run.
  EXPECT_NE(made[0]->transform()->position(), made[1]->transform()->position());
  std::vector<std::string> texts;
  for (auto* f : made) texts.push_back(f->GetComponentInChildren<platform::Text>()->text);
  // Sorted so that the check does not depend on the order in which the copies are found.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"+1", "+2", "+9223372036854775807"}));
}

TEST_F(FallingIntCounterTest, MissingTemplateIsLoggedAndNothingAppears) {
  ExpectErrors();
  utilities::FallingIntCounter* counter = Counter("Templates/Views/NoSuchText");
  counter->UpdateValue(5);
  EXPECT_TRUE(Floating().empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FallingIntCounter"));
}

}  // namespace

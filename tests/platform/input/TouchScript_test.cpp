/*
 * Checks reading touch scripts from JSON and playing them into the input system. Parsing sorts the
 * entries by time, checks them, and reports a fault with the source name and, for a bad entry, its
 * place in the file. The player then pushes each entry once its time has come, scaled from the
 * reference size to the screen size, so its effect shows up through Input like that of a real
 * finger. Player tests have to run frames for time to pass.
 */
#include <gtest/gtest.h>

#include "platform/data/LoadError.h"
#include "platform/input/Input.h"
#include "platform/input/TouchScriptPlayer.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

std::string TouchFile(const std::string& name) { return std::string(PT_TEST_DATA_DIR) + "/touch/" + name; }

// Turns a failed load into its message. Other exception types pass through and fail the test, and
// the fallback text matches none of the expected messages.
std::string LoadErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(TouchScriptTest, ReadsEntriesInTimeOrder) {
  TouchScript s = TouchScript::Parse(R"([
      { "t": 0.5, "phase": "up", "x": 10, "y": 20 },
      { "t": 0, "phase": "down", "x": 1, "y": 2 },
      { "t": 0.5, "phase": "down", "x": 7, "y": 8, "id": 1 },
      { "t": 0.25, "phase": "move", "x": 3.5, "y": 4 } ])",
                                     "inline");
  ASSERT_EQ(s.entries().size(), 4u);
  std::vector<std::size_t> order;
  // The index is the entry's place in the file, kept through sorting. By time the entries come as
  // 0 (index 1), 0.25 (index 3), then the two at 0.5 in file order (0, 2).
  for (const auto& e : s.entries()) order.push_back(e.index);
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 3, 0, 2})) << "equal times keep file order";
  EXPECT_EQ(s.entries()[1].position, Vec2(3.5f, 4.f));
  EXPECT_EQ(s.entries()[1].phase, PointerPhase::Move);
  EXPECT_EQ(s.entries()[3].id, 1);
  EXPECT_DOUBLE_EQ(s.duration(), 0.5);
}

TEST(TouchScriptTest, BadEntriesNameTheSourceAndIndex) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Expected texts are parts of the message, and entry numbers count from 0. The number 1e400 is
  // too large for a double and is refused as invalid JSON, before any check of the entry itself.
  const Case cases[] = {
      {R"({ "t": 1 })", "expected a list"},
      {R"([ 5 ])", "entry 0: expected an object"},
      {R"([ { "t": 1e400, "phase": "down", "x": 1, "y": 2 } ])", "not valid JSON"},
      {R"([ { "phase": "down", "x": 1, "y": 2 } ])", "entry 0: missing \"t\""},
      {R"([ { "t": -1, "phase": "down", "x": 1, "y": 2 } ])", "entry 0: \"t\" must not be negative"},
      {R"([ { "t": "soon", "phase": "down", "x": 1, "y": 2 } ])", "entry 0: \"t\" must be a number"},
      {R"([ { "t": 0, "phase": "down", "x": 1, "y": 2 }, { "t": 1, "phase": "press", "x": 1, "y": 2 } ])",
       "entry 1: \"phase\" must be \"down\", \"move\", \"up\" or \"cancel\", got \"press\""},
      {R"([ { "t": 0, "phase": "down", "y": 2 } ])", "entry 0: missing \"x\""},
      {R"([ { "t": 0, "phase": "down", "x": 1, "y": 2, "id": 1.5 } ])",
       "entry 0: \"id\" must be a non-negative whole number"},
      {R"([ { "t": 0, "phase": "down", "x": 1, "y": 2, "finger": 1 } ])", "entry 0: unknown key \"finger\""},
      {R"([ { "t": 0, "phase": "down", "x": 1, "y": 2 }, { "t": 1, "phase": "down", "x": 1, "y": 2 } ])",
       "entry 1: finger 0 goes down again"},
      {R"([ { "t": 0, "phase": "down", "x": 1, "y": 2 }, { "t": 1, "phase": "up", "x": 1, "y": 2, "id": 2 } ])",
       "entry 1: finger 2 goes up without being down"},
  };
  for (const Case& c : cases) {
    const std::string message = LoadErrorOf([&] { TouchScript::Parse(c.json, "case.json"); });
    EXPECT_NE(message.find("case.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.json << "\n  gave: " << message;
  }
}

TEST(TouchScriptTest, FileErrorsNameTheFile) {
  const std::string bad = TouchFile("bad_phase.json");
  // Looks for the path directly followed by the reason, so the full path has to be in the message.
  EXPECT_NE(LoadErrorOf([&] { TouchScript::Load(bad); }).find(bad + ": entry 1: \"phase\""), std::string::npos);
  const std::string broken = TouchFile("not_json.json");
  EXPECT_NE(LoadErrorOf([&] { TouchScript::Load(broken); }).find(broken + ": not valid JSON"), std::string::npos);
  const std::string missing = TouchFile("no_such_script.json");
  EXPECT_NE(LoadErrorOf([&] { TouchScript::Load(missing); }).find(missing + ": cannot open"), std::string::npos);
}

// Files that would never finish loading, or overflow the parser's stack, are refused with a short line.
TEST(TouchScriptTest, EndlessHugeAndDeepScriptsAreRefused) {
  // This device never reaches an end, so the limit has to act while reading.
  const std::string endless = LoadErrorOf([] { TouchScript::Load("/dev/zero"); });
  EXPECT_NE(endless.find("/dev/zero: the file is bigger than 64 MB"), std::string::npos) << endless;

  // Two levels are what a script needs: the list and the objects in it. The 300000 open brackets
  // must be refused by depth, and below, the list given as "x" is already a third level.
  const std::string deep = LoadErrorOf([] { TouchScript::Parse(std::string(300000, '['), "deep.json"); });
  EXPECT_NE(deep.find("deep.json"), std::string::npos) << deep;
  EXPECT_NE(deep.find("nesting deeper than 2"), std::string::npos) << deep;
  const std::string nested =
      LoadErrorOf([] { TouchScript::Parse(R"([ { "t": 0, "phase": "down", "x": [1], "y": 2 } ])", "n.json"); });
  EXPECT_NE(nested.find("nesting deeper than 2"), std::string::npos) << nested;

  // A key of 1048576 characters. The message must quote its start yet stay under 300 characters,
  // so the key has to be cut.
  const std::string longKey = std::string(1 << 20, 'k');
  const std::string named = LoadErrorOf([&] {
    TouchScript::Parse(R"([ { "t": 0, "phase": "down", "x": 1, "y": 2, ")" + longKey + R"(": 1 } ])", "k.json");
  });
  EXPECT_NE(named.find("unknown key \"kkk"), std::string::npos) << named.substr(0, 200);
  EXPECT_LT(named.size(), 300u);
}

class TouchScriptPlayerTest : public testing_support::SceneTest {};

TEST_F(TouchScriptPlayerTest, FeedsDueEventsInScreenPixels) {
  InputSystem::Of(engine()).SetScreenSize(Vec2(540, 960));  // half the reference size
  TouchScriptPlayer& player = TouchScriptPlayer::Start(engine(), TouchFile("drag.json"));
  EXPECT_TRUE(player.playing());

  // 1/20 s frames: the down at 0.1 s is due on the second frame, an entry per two frames after.
  Frames(1, 0.05f);
  EXPECT_EQ(Input::touchCount(), 0);
  Frames(1, 0.05f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Entries are in reference units and are halved here, so (200, 300) in the script becomes (100,
  // 150).
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 150));
  Frames(2, 0.05f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(102.5f, 150));
  // Reaches the tenth frame, at 0.5 s, where the up is due. The player counts as finished in the
  // same frame that shows the touch as ended.
  Frames(6, 0.05f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(150, 170));
  EXPECT_TRUE(player.finished());
  EXPECT_FALSE(player.playing());
}

TEST_F(TouchScriptPlayerTest, StoppingCancelsHeldFingers) {
  // The up is due only at 9 s, so the finger is still held when the player is stopped.
  TouchScriptPlayer& player = TouchScriptPlayer::Start(
      engine(), TouchScript::Parse(R"([ { "t": 0, "phase": "down", "x": 540, "y": 960, "id": 3 },
                                                                { "t": 9, "phase": "up", "x": 540, "y": 960, "id": 3 } ])",
                                   "hold"));
  Frames(2);
  ASSERT_EQ(Input::touchCount(), 1);
  player.Stop();
  Frames(1);
  // Stop cancels the finger rather than leaving it down. The canceled touch shows for one frame
  // and then goes, just as an ended one does.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace

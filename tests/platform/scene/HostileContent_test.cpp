/*
 * Writes scene files with bad values into a temporary content folder, loads them through
 * SceneManager and checks how the failure is reported. The fixture points Resources at that folder
 * for the length of a test; the table of cases supplies scene text and the fragments its error
 * must hold. A bad scene must leave no object "A" behind, log exactly one error and make that same
 * text the application's failure. Values just inside the limits must load, and the last test
 * checks the page that shows a failure to the player.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/data/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneFixture.h"

using platform::SceneManager;

namespace {

namespace fs = std::filesystem;

// Scenes written by the test into a content folder of their own: values a damaged or hostile file
// may hold. Each fails its load with one short message naming the file, the object and the field.
class HostileContentTest : public testing_support::SceneTest {
 protected:
  HostileContentTest() {
    // The process id and test name keep parallel runs out of each other's folders. A parameterised
    // name such as "FailsTheLoadWithOneShortMessage/NegativeEnum" holds a slash, which would make
    // a nested path, so slashes become underscores.
    std::string name = "pt-hostile-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    _content = fs::temp_directory_path() / name;
    fs::remove_all(_content);
    fs::create_directories(_content / "Scenes");
    platform::Resources::SetContentRoot(_content);
  }
  ~HostileContentTest() override {
    // The shared content root is put back before the folder goes, so that later tests do not look
    // in a deleted place.
    platform::Resources::SetContentRoot(testing_support::TestContentDir());
    fs::remove_all(_content);
  }

  void WriteScene(const std::string& name, const std::string& text) {
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the scene is loaded.
    std::ofstream(_content / "Scenes" / (name + ".json"), std::ios::binary) << text;
  }
  // One object "A" with one component given as JSON text.
  static std::string WithComponent(const std::string& component) {
    return R"({ "objects": [ { "name": "A", "components": [ )" + component + " ] } ] }";
  }

  fs::path _content;
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores; every string in mentions must occur somewhere in the error
// message.
struct HostileCase {
  const char* name;
  std::string scene;
  std::vector<std::string> mentions;
};

std::string Repeated(const std::string& part, std::size_t n) {
  std::string s;
  s.reserve(part.size() * n);
  for (std::size_t i = 0; i < n; ++i) s += part;
  return s;
}

// A chain of objects, each the only child of the one before.
std::string ChildChain(std::size_t depth) {
  // Builds balanced text without recursion: all openings first, then as many closings. Each step
  // nests two levels, an object and its "children" array, so a depth of 8000 gives some 16000
  // levels.
  std::string s = R"({ "objects": [ )";
  for (std::size_t i = 0; i < depth; ++i) s += R"({ "name": "n", "children": [ )";
  for (std::size_t i = 0; i < depth; ++i) s += " ] }";
  return s + " ] }";
}

// 1,048,576 characters, large enough that a message quoting the value in full would fail the
// length check.
const std::string kHuge(1 << 20, 'z');

std::vector<HostileCase> Cases() {
  // Repeats WithComponent, which is protected in the fixture and so out of reach for a free
  // function.
  const auto component = [](const std::string& c) {
    return R"({ "objects": [ { "name": "A", "components": [ )" + c + " ] } ] }";
  };
  // Some rows pin down a boundary: 1e39 is a valid double but exceeds the largest float, about
  // 3.4e38, and mesh 99 and -1 miss the range 0 to 6 on either side. The 50000 open brackets are
  // never closed, so the depth limit has to stop the parser before it reaches the end of the text
  // and reports that instead.
  return {
      {"FloatPastItsRange",
       component(R"({ "type": "Recorder", "speed": 1e39 })"),
       {"A", "Recorder.speed", "number out of range"}},
      {"MeshOutOfRange",
       component(R"({ "type": "MeshRenderer", "mesh": 99 })"),
       {"A", "MeshRenderer.mesh", "enum value 99 is not one of 0, 1, 2, 3, 4, 5, 6"}},
      {"NegativeEnum", component(R"({ "type": "MeshRenderer", "mesh": -1 })"), {"MeshRenderer.mesh", "-1"}},
      {"FlagsOutsideTheFlags",
       component(R"({ "type": "Rigidbody", "constraints": 1 })"),
       {"Rigidbody.constraints", "enum value 1"}},
      {"UnknownKeyInAReference",
       component(R"({ "type": "Recorder", "other": { "ref": "A", "via": "B" } })"),
       {"Recorder.other", "unknown key \"via\" in a reference"}},
      {"NegativeSize",
       component(R"({ "type": "BoxCollider", "size": [1, -2, 1] })"),
       {"BoxCollider.size", "must not hold negative numbers", "[1, -2, 1]"}},
      {"NegativeMass", component(R"({ "type": "Rigidbody", "mass": -3 })"), {"Rigidbody.mass", "must not be negative"}},
      {"ZeroQuaternion",
       R"({ "objects": [ { "name": "A", "transform": { "rotation": [0, 0, 0, 0] } } ] })",
       {"A", "rotation", "cannot be all zero"}},
      {"DeepListInAField",
       component(R"({ "type": "Recorder", "list": )" + Repeated("[", 50000) + " })"),
       {"nesting deeper than 100"}},
      {"LongChainOfChildren", ChildChain(8000), {"nesting deeper than 100"}},
      {"HugeTextForANumber",
       component(R"({ "type": "Recorder", "speed": ")" + kHuge + R"(" })"),
       {"Recorder.speed", "expected a number", "zzz..."}},
      {"HugeFieldName", component(R"({ "type": "Recorder", ")" + kHuge + R"(": 1 })"), {"unknown field", "zzz"}},
  };
}

// WithParamInterface adds only the parameter; the fixture already derives from the gtest base
// class, which TestWithParam would bring in a second time.
class HostileSceneTest : public HostileContentTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSceneTest, FailsTheLoadWithOneShortMessage) {
  ExpectErrors();
  WriteScene("Hostile", GetParam().scene);
  EXPECT_FALSE(SceneManager::LoadScene("Hostile"));
  // Holds for rows where "A" itself is well formed and only a field of its component is bad: the
  // object must not survive the failed load.
  EXPECT_EQ(engine().Find("A"), nullptr);
  const auto errors = log.Messages(platform::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  const std::string& message = errors[0];
  EXPECT_NE(message.find("Hostile.json"), std::string::npos) << message;
  for (const std::string& m : GetParam().mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
  EXPECT_LT(message.size(), 1200u) << "a value is quoted as an excerpt";
  EXPECT_EQ(platform::Application::failure(), message) << "the run cannot go on";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSceneTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same checks let sound values through: flag combinations, zero sizes, big but finite floats.
TEST_F(HostileContentTest, SoundValuesNearTheLimitsLoad) {
  // Each value sits at an edge that the table crosses: 126 is 2+4+8+16+32+64, without the bit 1
  // that is refused there, mass and size may be zero but not negative, mesh 6 is the last one
  // accepted, and -3.4e38 still fits a float.
  WriteScene("Sound", WithComponent(R"({ "type": "Rigidbody", "constraints": 126, "mass": 0 },
                                        { "type": "BoxCollider", "size": [0, 0, 0] },
                                        { "type": "MeshRenderer", "mesh": 6 },
                                        { "type": "Recorder", "speed": -3.4e38, "other": { "ref": "A" } })"));
  ASSERT_TRUE(SceneManager::LoadScene("Sound"));
  platform::GameObject* a = engine().Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetComponent<platform::Rigidbody>()->constraints(), platform::RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(platform::Application::failure().empty());
}

}  // namespace

#include "platform/app/ErrorScreen.h"
#include "platform/ui/Text.h"

namespace {

// In a window the failure stays on screen: the game's objects, kept ones included, give way to a
// page with the message.
TEST_F(HostileContentTest, TheErrorScreenReplacesTheGameWithTheMessage) {
  platform::GameObject* kept = engine().CreateGameObject("Kept");
  // Marked to survive scene changes, so its absence below shows that the error screen clears more
  // than an ordinary load would.
  engine().DontDestroyOnLoad(kept);
  engine().CreateGameObject("Level");
  platform::ShowErrorScreen(engine(), "Scenes/Game.json: Player: Rigidbody.mass: must not be negative");
  Frames(1);
  EXPECT_EQ(engine().Find("Kept"), nullptr);
  EXPECT_EQ(engine().Find("Level"), nullptr);
  std::vector<std::string> texts;
  for (const platform::Text* t : engine().FindObjectsOfType<platform::Text>()) texts.push_back(t->text);
  // Exactly two texts, title before message, so no text of the game is left either.
  EXPECT_EQ(texts, (std::vector<std::string>{"The game cannot start",
                                             "Scenes/Game.json: Player: Rigidbody.mass: must not be negative"}));
}

}  // namespace

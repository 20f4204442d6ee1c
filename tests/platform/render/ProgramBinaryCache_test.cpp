/*
 * Checks that linked shader programs are saved to a folder and loaded from there at a later start,
 * by running real renderers on an offscreen GL context. Each simulated start rebuilds the engine,
 * drops the shared programs and draws a red box, so a program can come just from the cache folder
 * or from a new compilation. The counters in SharedPrograms outlive a single start, which is why
 * the tests take a baseline first and compare differences. The parameterized part damages one
 * cache file and expects it to be rejected, compiled again and replaced.
 */
#include "platform/render/ProgramBinaryCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SharedPrograms.h"
#include "platform/scene/Transform.h"
#include "support/OffscreenGlTest.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string; the damage test's size check would then
// stop it.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // next start reads them.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Real renderers on Mesa; the programs are dropped between steps as a new run would find them:
// only in the cache folder.
class ProgramCacheTest : public testing_support::OffscreenGlTest<64, 64> {
 protected:
  void SetUp() override {
    // This check comes first because the calls below it need a GL context.
    if (!s_window) GTEST_SKIP() << "no GL 3.3 context: " << s_error;
    SharedPrograms::Release();
    if (!ProgramBinaryCache::Supported()) GTEST_SKIP() << "this driver offers no program binaries";
    // The process id keeps test processes that run side by side out of each other's folder; the
    // removal after it clears what an earlier process with the same id may have left.
    folder = fs::temp_directory_path() / ("pt-program-cache-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    SharedPrograms::SetCacheFolder(folder);
  }
  void TearDown() override {
    // The programs and the folder setting are static and would carry over into later tests, so
    // both are reset before the folder disappears.
    SharedPrograms::Release();
    SharedPrograms::SetCacheFolder({});
    fs::remove_all(folder);
  }

  // A renderer of a new engine, as at a start, drawing a red box: true when it shows.
  bool StartAndDrawRed() {
    // The engine is replaced before the programs are released, so the renderer asked for below has
    // to obtain them anew.
    RestartEngine();
    SharedPrograms::Release();
    renderer = &engine().Service<Renderer>();
    if (!renderer->ready()) return false;
    renderer->SetFramebufferSize(64, 64);
    GameObject* camera = engine().CreateGameObject("Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0.f, 0.f, -3.f});
    auto* box = engine().CreateGameObject("Box")->AddComponent<MeshRenderer>();
    box->mesh = PrimitiveMesh::Box;
    box->color = Color::Red;
    // The scene has no light, so the emission is what makes the red strong enough for the check.
    box->emission = Color{1.f, 0.f, 0.f, 0.f};
    const Color centre = Draw().At(32, 32);
    // The red limit alone would also pass a white pixel; the green limit rules that out.
    return centre.r > 0.8f && centre.g < 0.3f;
  }

  fs::path folder;
};

TEST_F(ProgramCacheTest, SecondStartLinksEveryProgramFromTheCache) {
  const int compiledBefore = SharedPrograms::compiled();
  const int loadedBefore = SharedPrograms::cacheStats().loaded;
  ASSERT_TRUE(StartAndDrawRed());
  EXPECT_EQ(SharedPrograms::compiled() - compiledBefore, 2);  // lit and shadow
  EXPECT_TRUE(fs::exists(folder / "lit.glprog"));
  EXPECT_TRUE(fs::exists(folder / "shadow.glprog"));

  ASSERT_TRUE(StartAndDrawRed());
  EXPECT_EQ(SharedPrograms::compiled() - compiledBefore, 2) << "nothing compiled again";
  // The baseline dates from before the first start, so a total of 2 also means that the first
  // start loaded nothing.
  EXPECT_EQ(SharedPrograms::cacheStats().loaded - loadedBefore, 2);
}

TEST_F(ProgramCacheTest, OneProgramPerShaderServesEveryRendererOfTheContext) {
  const int compiledBefore = SharedPrograms::compiled();
  // SetUp has released the programs, so the first renderer compiles them; without sharing, the
  // second would raise the count to 4.
  Renderer first(engine());
  Renderer second(engine());
  ASSERT_TRUE(first.ready() && second.ready());
  EXPECT_EQ(SharedPrograms::compiled() - compiledBefore, 2);
}

// apply edits the bytes of a valid cache file in place. The name becomes part of the test name, so
// it may hold no spaces or punctuation.
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
};

class DamagedCache : public ProgramCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCache, IsRefusedCompiledAgainAndRewritten) {
  ASSERT_TRUE(StartAndDrawRed());
  const fs::path lit = folder / "lit.glprog";
  std::string bytes = ReadAll(lit);
  // The cases write at fixed offsets up to 23 and cut the file to 32 bytes; this size guarantees
  // that those edits hit existing bytes and really shorten it.
  ASSERT_GT(bytes.size(), 64u);
  GetParam().apply(bytes);
  WriteAll(lit, bytes);

  const int compiledBefore = SharedPrograms::compiled();
  const int rejectedBefore = SharedPrograms::cacheStats().rejected;
  ASSERT_TRUE(StartAndDrawRed()) << "the renderer works from the compiled shaders";
  // Just the lit program is compiled again, because the shadow file was left intact.
  EXPECT_EQ(SharedPrograms::compiled() - compiledBefore, 1);
  EXPECT_EQ(SharedPrograms::cacheStats().rejected - rejectedBefore, 1);

  // A new baseline after the damaged start: loading both programs now shows that the refused file
  // has been replaced by a valid one.
  const int loadedBefore = SharedPrograms::cacheStats().loaded;
  ASSERT_TRUE(StartAndDrawRed());
  EXPECT_EQ(SharedPrograms::cacheStats().loaded - loadedBefore, 2) << "the file was written again";
}

// The cases cover length, payload, signature, key and declared size. The XOR edits change the byte
// whatever it held, so the file is certain to differ, and four 0xff bytes declare a length of
// 4294967295 when read as unsigned.
INSTANTIATE_TEST_SUITE_P(Ways, DamagedCache,
                         ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                                           Damage{"Truncated", [](std::string& b) { b.resize(b.size() / 2); }},
                                           Damage{"HeaderOnly", [](std::string& b) { b.resize(32); }},
                                           Damage{"FlippedBinaryByte", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
                                           Damage{"TrailingBytes", [](std::string& b) { b += "extra"; }},
                                           Damage{"NotOurFile", [](std::string& b) { b.replace(0, 8, "GARBAGE!"); }},
                                           // Another driver or other shader sources: the key in the header differs.
                                           Damage{"ForeignKey", [](std::string& b) { b[8] ^= 0x01; }},
                                           // A declared length far beyond any program binary.
                                           Damage{"ImpossibleLength",
                                                  [](std::string& b) { b[20] = b[21] = b[22] = b[23] = '\xff'; }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

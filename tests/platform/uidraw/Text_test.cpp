/*
 * Checks how texts are laid out, rasterised, cached and drawn. The drawing tests put a text on a
 * canvas, render a frame offscreen and count pixels by colour inside and outside the text's
 * rectangle. The cache and layout tests talk to FontCache directly, comparing one that has served
 * many sizes and outlines with a fresh one that serves as the reference. The last tests build a
 * scene from JSON and check that the loaded components match the data, or that a bad sprite name
 * is refused with a helpful message.
 */
#include <cmath>
#include <set>
#include <vector>

#include "UiDrawFixture.h"
#include "platform/data/Json.h"
#include "platform/render/GlApi.h"
#include "platform/render/SystemFonts.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/SpriteLibrary.h"

namespace uidraw_test {
namespace {

// Every channel gap that matters is wide: black differs from this by 1 in red, so outline pixels
// are not counted as ink.
const Color kInk{1.f, 0.85f, 0.f, 1.f};

bool IsInk(Color c) { return ColorDistance(c, kInk) < 0.1f; }

class TextDrawTest : public UiDrawTest {
 protected:
  // Each call makes a canvas of its own. The rectangle and the font size are in 1080x1920
  // reference units, so at 540x960 a size of 64 covers about 32 screen pixels.
  Text* MakeText(std::string text, Rect r, int fontSize = 64) {
    Text* t = Element<Text>(MakeCanvas()->transform(), r, kInk, "Label");
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
  // Ink pixels inside and outside the text's screen rectangle.
  std::pair<int, int> Count(const PixelImage& shot, Text* t) {
    // ScreenRect and At both count from the bottom-left corner, so pixel and rectangle coordinates
    // compare directly.
    const Rect r = t->rectTransform()->ScreenRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        // Tests the pixel's centre, so a pixel cut by the edge belongs to the side that holds its
        // centre.
        const bool in = r.Contains(Vec2(x + 0.5f, y + 0.5f));
        // The two branches are deliberately uneven. Inside, solid ink alone counts; outside,
        // whatever differs from the sky counts, so a faint antialiased fringe beyond the rectangle
        // also makes the second number non-zero.
        if (IsInk(At(shot, x, y)))
          ++(in ? inside : outside);
        else if (!in && ColorDistance(At(shot, x, y), sky) > 0.02f)
          ++outside;
      }
    return {inside, outside};
  }
};

TEST_F(TextDrawTest, DrawsItsColourInsideItsRectangleOnly) {
  SetScreen(540, 960);
  Text* t = MakeText("Hello, parcels! Wrapped to the width of the label.", Rect{140, 800, 800, 400});
  const auto [inside, outside] = Count(Draw(), t);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
}

TEST_F(TextDrawTest, RussianTextRenders) {
  // The fixture's 270x480 screen applies here, so the rectangle is 250x75 pixels and the glyphs
  // are a quarter of their reference size, hence the lower ink threshold than above.
  Text* t = MakeText("Привет, мир! Ёжик", Rect{40, 800, 1000, 300});
  const auto [inside, outside] = Count(Draw(), t);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(TextDrawTest, OutlineDrawsAroundTheGlyphsInItsColour) {
  Text* t = MakeText("Coins 120", Rect{40, 800, 1000, 300}, 80);
  // The fill without an outline is counted first, as the yardstick for the last check.
  const auto [plain, plainOutside] = Count(Draw(), t);
  t->outlineColor = Color::Black;
  t->outlineWidth = 6.f;
  const PixelImage shot = Draw();
  // Black is searched for in the whole picture, since an outline may reach past the glyphs' own
  // area.
  int dark = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) dark += ColorDistance(At(shot, x, y), Color::Black) < 0.1f;
  EXPECT_GT(dark, 50);
  EXPECT_GT(Count(shot, t).first, plain / 3);  // the fill stays on top
}

TEST_F(TextDrawTest, MissingFontIsReportedOnceAndDrawsNothing) {
  // Set before the first Draw, so that no face has been opened from the real directory by then.
  ui->fonts().SetFontDirectory("/nonexistent-fonts");
  Text* t = MakeText("Nothing to see", Rect{40, 800, 1000, 300});
  // Two frames are drawn because a warning repeated per frame would then be counted twice.
  Draw();
  const PixelImage shot = Draw();
  EXPECT_EQ(Count(shot, t), std::make_pair(0, 0));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DejaVuSans.ttf"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// An outlined text draws its fill and its outline from one face, resized and widened in turn. A
// text that grows frame by frame (a pop) walks through many sizes of that face.
TEST_F(TextDrawTest, OutlinedTextsStillDrawOnceTheOpenFacesReachTheirLimit) {
  Text* t = MakeText("Coins 120", Rect{40, 800, 1000, 300}, 40);
  t->outlineColor = Color::Black;
  t->outlineWidth = 4.f;
  // Walks through 40 sizes, 80, 83 and so on up to 197, with an outline on throughout. The 40
  // given to MakeText is replaced before the first Draw.
  for (int size = 80; size < 200; size += 3) {
    t->fontSize = size;
    const PixelImage shot = Draw();
    const auto [inside, outside] = Count(shot, t);
    // ASSERT stops at the first size that fails, and the message names it. The outside count is
    // printed as a hint and not checked.
    ASSERT_GT(inside, 50) << "font size " << size << ", outside " << outside;
  }
}

// The face an outline widened is narrowed again for a plain text: its glyphs come out as those of
// a cache that never drew an outline.
TEST_F(TextDrawTest, APlainTextAfterAnOutlinedOneDrawsThinGlyphs) {
  // A plain block's pixels: its fill rectangle of the texture it is drawn from (a page of the text
  // atlas, or a texture of its own).
  const auto coverage = [](FontCache& fonts, const TextRequest& r) {
    const TextBlock* block = fonts.Get(r);
    std::vector<std::uint8_t> pixels;
    // An empty result stands for a block that could not be made; the test asserts that the
    // reference is not empty, so two failures cannot pass as equal.
    if (!block) return pixels;
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, block->texture);
    // The size is asked of GL because the block may sit on a shared page or fill a texture of its
    // own.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> texture(static_cast<std::size_t>(width) * height);
    // With the default alignment of 4, GL pads rows: a width of 101 would be written as 104 bytes
    // per row, running past the buffer and skewing the indexing below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texture.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Turns a normalised coordinate into a texel: 0.125 of a 512 wide page is column 64. Rounding
    // matters, as a product of 63.9999 would truncate to 63.
    const int left = static_cast<int>(std::lround(block->fillUv.x * static_cast<float>(width)));
    const int top = static_cast<int>(std::lround(block->fillUv.y * static_cast<float>(height)));
    // Copies the block row by row without gaps, so the result does not depend on where in a
    // texture the block was placed.
    for (int y = 0; y < block->height; ++y)
      for (int x = 0; x < block->width; ++x)
        pixels.push_back(texture[static_cast<std::size_t>(top + y) * width + left + x]);
    return pixels;
  };
  TextRequest plain;
  plain.text = "Coins 120";
  plain.pixelSize = 40;
  TextRequest outlined = plain;
  outlined.outline = 5;
  FontCache fresh, used;
  const std::vector<std::uint8_t> expected = coverage(fresh, plain);
  ASSERT_FALSE(expected.empty());
  // Must come before the plain request on the same cache: this is what leaves the face widened.
  ASSERT_NE(used.Get(outlined), nullptr);
  EXPECT_EQ(coverage(used, plain), expected);
}

TEST_F(TextDrawTest, CachedBlocksAreReusedAndIdleOnesEvicted) {
  Text* t = MakeText("Score 1", Rect{40, 800, 1000, 300});
  Draw();
  Draw();
  // The text did not change between the two frames, so the second one has to find the block of the
  // first.
  EXPECT_EQ(ui->fonts().entryCount(), 1u);
  ui->fonts().maxIdleFrames = 0;
  t->text = "Score 2";
  // A run of 61 frames contains a multiple of 60 wherever the frame count stood at its start.
  for (int i = 0; i < 61; ++i) Frames(1);  // eviction runs every 60 frames
  // Without eviction both texts would be held and the count would be 2; evicting the text still in
  // use would give 0.
  EXPECT_EQ(ui->fonts().entryCount(), 1u);
}

// Layout alone needs no GL: wrapping, truncation and best fit on the real font.
TEST(FontLayout, WrapsTruncatesAndFits) {
  FontCache fonts;
  ASSERT_TRUE(fonts.available());
  TextRequest r;
  r.text = "one two three four five six seven eight nine ten";
  r.pixelSize = 20;
  // Measured before a wrap width is set, so its height is that of one line and serves as the unit
  // below.
  const Vec2 single = fonts.Measure(r);
  r.wrapWidth = 120.f;
  const Vec2 wrapped = fonts.Measure(r);
  EXPECT_LE(wrapped.x, 120.f);
  EXPECT_GT(wrapped.y, 3.f * single.y);
  r.maxHeight = single.y * 2.f;
  EXPECT_LE(fonts.Measure(r).y, single.y * 2.f);
  // Lifts the height limit again so that the next checks depend on the width alone.
  r.maxHeight = 0.f;

  r.text = "Supercalifragilistic";  // one word wider than the line is cut between letters
  EXPECT_LE(fonts.Measure(r).x, 120.f);

  r.text = "Fit me";
  r.wrapWidth = 0.f;
  // The two measurements that follow pin the result from both sides: the size fits and the next
  // one does not. Returning 10 when 60 would fit fails, because 11 fits too.
  const int size = fonts.BestFit(r, 10, 200, Vec2(200.f, 100.f));
  r.pixelSize = size;
  const Vec2 at = fonts.Measure(r);
  EXPECT_LE(at.x, 200.5f);
  r.pixelSize = size + 1;
  const Vec2 above = fonts.Measure(r);
  // Overflow in one direction is enough, as whichever side is reached first limits the size.
  EXPECT_TRUE(above.x > 200.5f || above.y > 100.5f);
}

// One face per style serves every size and outline: a face resized back and forth (and widened
// for an outline in between) measures a text as a cache that never saw another size does.
TEST(FontLayout, OneFacePerStyleMeasuresEverySizeAsAFreshOne) {
  TextRequest r;
  r.text = "Deliver 12 parcels";
  // Works on the shared request r and leaves its size and outline changed, so the test sets both
  // again before each comparison.
  const auto measure = [&r](int pixelSize, int outline) {
    FontCache fresh;
    r.pixelSize = pixelSize;
    r.outline = outline;
    return fresh.Measure(r);
  };
  const Vec2 small = measure(14, 0), large = measure(90, 0), outlined = measure(40, 5);
  FontCache fonts;
  ASSERT_TRUE(fonts.available());
  // The second round begins with a face that has already been through all sizes, which would show
  // up drift that builds up.
  for (int round = 0; round < 2; ++round) {
    for (int pixelSize = 10; pixelSize <= 120; pixelSize += 7) {
      r.pixelSize = pixelSize;
      // The step of 7 flips the parity each time, so outlines alternate: 10 has none, 17 has 3, 24
      // has none.
      r.outline = pixelSize % 2 ? 3 : 0;
      fonts.Measure(r);
    }
    // The loop ends at 115, an odd size, so the outline is still 3 here and has to be cleared.
    r.outline = 0;
    r.pixelSize = 14;
    EXPECT_EQ(fonts.Measure(r), small) << round;
    r.pixelSize = 90;
    EXPECT_EQ(fonts.Measure(r), large) << round;
    r.pixelSize = 40;
    r.outline = 5;
    EXPECT_EQ(fonts.Measure(r), outlined) << round;
  }
  r.style = 1;
  fonts.Measure(r);
  // One face for all the sizes and outlines above, plus one for style 1.
  EXPECT_EQ(fonts.openFaceCount(), 2u);
}

// The faces come from the system's font configuration: each style its own installed file.
TEST(SystemFonts, EveryFaceIsAnInstalledFileOfItsOwn) {
  // A set drops duplicates, so a style that falls back to another style's file makes the final
  // size less than 4.
  std::set<std::filesystem::path> files;
  for (int style = 0; style < 4; ++style) {
    const std::filesystem::path file = FindSystemFont(style);
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << style << ": " << file;
    files.insert(file);
  }
  EXPECT_EQ(files.size(), 4u) << "bold, oblique and bold oblique are faces of their own";
}

TEST_F(UiDrawTest, ImagesAndTextsLoadFromData) {
  // Enum fields are given as plain numbers, and the checks below tie them to their names:
  // imageType 3 is Filled, fillOrigin 1 is Right and alignment 4 is MiddleCenter.
  const Json scene =
      Json::parse(R"({ "name": "Hud", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [600, 300] },
          { "type": "Image", "color": "#FF0000", "sprite": "Sprites/RoundedRect", "imageType": 3, "fillMethod": 0,
            "fillOrigin": 1, "fillAmount": 0.5 } ] },
      { "name": "Title", "components": [ { "type": "RectTransform" },
          { "type": "Text", "text": "Магазин", "fontSize": 72, "alignment": 4, "outlineWidth": 3 } ] } ] })");
  SceneBuilder builder(engine(), "hud.json");
  GameObject* hud = builder.Build(scene, nullptr, engine().activeScene(), false);
  builder.Finish([&](std::string_view path) { return engine().Find(path); });
  engine().WakeTree(hud);
  auto* image = engine().Find("Hud/Panel")->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  // The same pointer is expected for the path in the data and for the bare name, so both spellings
  // lead to one shared sprite.
  EXPECT_EQ(image->sprite.get(), SpriteLibrary::Load("RoundedRect"));
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
  EXPECT_EQ(image->fillOrigin, Image::Right);
  auto* text = engine().Find("Hud/Title")->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  Draw();
  // The panel and the title; the title's outline does not count as a graphic of its own.
  EXPECT_EQ(ui->stats().graphics, 2);
}

TEST_F(UiDrawTest, UnknownSpriteIsALoadErrorNamingTheChoices) {
  ExpectErrors();
  const Json scene = Json::parse(R"({ "name": "Hud", "components": [ { "type": "RectTransform" },
      { "type": "Image", "sprite": "Sprites/NoSuchThing" } ] })");
  SceneBuilder builder(engine(), "hud.json");
  try {
    builder.Build(scene, nullptr, engine().activeScene(), false);
    // FAIL returns from the test instead of throwing, so the handler below does not swallow it.
    FAIL() << "expected a load error";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("NoSuchThing"), std::string::npos) << what;
    EXPECT_NE(what.find("RoundedRect"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace uidraw_test

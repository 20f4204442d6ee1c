#include "platform/render/TextAtlas.h"

#include <string>
#include <vector>

#include "UiDrawFixture.h"

namespace uidraw_test {
namespace {

const Color kInk{1.f, 0.85f, 0.f, 1.f};

class TextAtlasTest : public UiDrawTest {
 protected:
  Text* MakeText(Canvas* canvas, std::string text, Rect r, int fontSize, bool outlined) {
    Text* t = Element<Text>(canvas->transform(), r, kInk, "Label");
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    if (outlined) {
      t->outlineColor = Color::Black;
      t->outlineWidth = 4.f;
    }
    return t;
  }
  // Pixels of the ink colour inside `r` (screen pixels), and inside none of `all`.
  static int InkIn(const PixelImage& shot, const Rect& r) {
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        n += r.Contains(Vec2(x + 0.5f, y + 0.5f)) && ColorDistance(At(shot, x, y), kInk) < 0.1f;
    return n;
  }
  static int InkOutside(const PixelImage& shot, const std::vector<Rect>& all) {
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        bool inside = false;
        for (const Rect& r : all) inside = inside || r.Contains(Vec2(x + 0.5f, y + 0.5f));
        n += !inside && ColorDistance(At(shot, x, y), kInk) < 0.1f;
      }
    return n;
  }
};

TEST_F(TextAtlasTest, TextsOfACanvasShareOnePageAndOneDrawCallEachInItsOwnPlace) {
  SetScreen(540, 960);
  Canvas* canvas = MakeCanvas();
  std::vector<Text*> texts;
  for (int i = 0; i < 8; ++i)
    texts.push_back(MakeText(canvas, "Row " + std::to_string(i) + (i % 2 ? " outlined" : " plain"),
                             Rect{40, 100.f + 220.f * static_cast<float>(i), 1000, 200}, 64, i % 2 == 1));
  const PixelImage shot = Draw();
  EXPECT_EQ(ui->stats().drawCalls, 1);
  EXPECT_EQ(ui->fonts().atlasPageCount(), 1);
  std::vector<Rect> rects;
  for (Text* t : texts) {
    rects.push_back(t->rectTransform()->ScreenRect());
    EXPECT_GT(InkIn(shot, rects.back()), 100) << t->text;
  }
  EXPECT_EQ(InkOutside(shot, rects), 0);
}

TEST_F(TextAtlasTest, ATextChangingEveryFrameReusesTheRoomItsOldBlocksLeft) {
  Text* counter = MakeText(MakeCanvas(), "0", Rect{40, 800, 1000, 300}, 64, true);
  ui->fonts().maxIdleFrames = 0;
  for (int i = 1; i <= 1200; ++i) {
    counter->text = "Coins " + std::to_string(i * 7919);
    Frames(1);
  }
  EXPECT_EQ(ui->fonts().atlasPageCount(), 1);
  EXPECT_GT(InkIn(Draw(), counter->rectTransform()->ScreenRect()), 50);
}

// A shelf still holding a block gives the columns of its freed blocks to later ones: a page
// filled, emptied but for the first block of every shelf and filled again stays one page.
TEST_F(TextAtlasTest, FreedColumnsOfAShelfStillInUseTakeLaterBlocks) {
  TextAtlas atlas;
  const std::vector<std::uint8_t> coverage(400 * 40, 255);
  std::size_t capacity = 0;
  while (atlas.Add(100, 40, coverage.data()) && atlas.pageCount() == 1) ++capacity;
  atlas.Clear();
  std::vector<TextAtlasSlot> slots;
  for (std::size_t i = 0; i < capacity; ++i) slots.push_back(*atlas.Add(100, 40, coverage.data()));
  std::size_t freed = 0;
  for (const TextAtlasSlot& slot : slots) {
    if (slot.x == 0) continue;
    atlas.Free(slot);
    ++freed;
  }
  for (std::size_t i = 0; i < freed; ++i) {
    const std::optional<TextAtlasSlot> again = atlas.Add(100, 40, coverage.data());
    ASSERT_TRUE(again.has_value());
    EXPECT_GT(again->x, 0);  // beside a kept block, never over it
  }
  EXPECT_EQ(atlas.pageCount(), 1);
}

// Freed neighbours join: a block as wide as two fits where they were, whichever was freed first,
// and freeing the last block of a shelf gives back the gap before it too.
TEST_F(TextAtlasTest, FreedNeighboursOnAShelfJoinIntoOneGap) {
  const std::vector<std::uint8_t> coverage(400 * 40, 255);
  struct Case {
    const char* name;
    std::vector<int> frees;  // of blocks 0..3 on one shelf, in this order
    int wideAt;              // the block that the double-width block starts at
  };
  const std::vector<Case> cases{
      {"left then right", {1, 2}, 1}, {"right then left", {2, 1}, 1}, {"a gap, then the last block", {2, 3}, 2}};
  for (const Case& c : cases) {
    TextAtlas atlas;
    std::vector<TextAtlasSlot> row;
    for (int i = 0; i < 4; ++i) row.push_back(*atlas.Add(100, 40, coverage.data()));
    for (int i : c.frees) atlas.Free(row[static_cast<std::size_t>(i)]);
    const int wide = 2 * row[0].width - 2;  // two padded blocks' columns, less the wide block's padding
    const std::optional<TextAtlasSlot> joined = atlas.Add(wide, 40, coverage.data());
    ASSERT_TRUE(joined.has_value()) << c.name;
    EXPECT_EQ(joined->shelf, row[0].shelf) << c.name;
    EXPECT_EQ(joined->x, row[static_cast<std::size_t>(c.wideAt)].x) << c.name;
  }
}

// Texts shown one after another, each for a moment (popups' titles): the ones not drawn lately
// make room before a second page is opened, long before they would go idle.
TEST_F(TextAtlasTest, TextsNotDrawnLatelyMakeRoomBeforeAnotherPageOpens) {
  SetScreen(540, 960);
  Canvas* canvas = MakeCanvas();
  ui->fonts().maxIdleFrames = 100000;  // none goes idle in this test
  Text* last = nullptr;
  for (int i = 0; i < 90; ++i) {
    if (last) last->gameObject()->SetActive(false);
    last = MakeText(canvas, "Title number " + std::to_string(i), Rect{40, 800, 1000, 300}, 72, true);
    Frames(3);
  }
  EXPECT_EQ(ui->fonts().atlasPageCount(), 1);
  EXPECT_GT(InkIn(Draw(), last->rectTransform()->ScreenRect()), 50);
}

TEST_F(TextAtlasTest, ATextTallerThanAPageDrawsFromATextureOfItsOwn) {
  SetScreen(540, 960);
  Canvas* canvas = MakeCanvas();
  Text* small = MakeText(canvas, "small", Rect{40, 40, 1000, 100}, 48, false);
  Text* tall = MakeText(canvas, "A\nB\nC\nD\nE\nF", Rect{0, 200, 1080, 1700}, 420, false);
  const PixelImage shot = Draw();
  EXPECT_EQ(ui->fonts().atlasPageCount(), 1);  // the small one only
  EXPECT_EQ(ui->stats().drawCalls, 2);
  EXPECT_GT(InkIn(shot, tall->rectTransform()->ScreenRect()), 1000);
  EXPECT_GT(InkIn(shot, small->rectTransform()->ScreenRect()), 20);
}

}  // namespace
}  // namespace uidraw_test

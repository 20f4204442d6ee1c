#include "UiDrawFixture.h"
#include "platform/data/Resources.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/SpriteLibrary.h"

namespace uidraw_test {
namespace {

// Every sprite the game can name: the generated shapes and a PNG of the game's content.
std::vector<Sprite*> EverySprite() {
  Resources::SetContentRoot(PT_CONTENT_DIR);  // the fixture sets it back for the next test
  std::vector<Sprite*> sprites;
  for (std::string_view name : sprite_shapes::Names()) sprites.push_back(SpriteLibrary::Generated(name));
  sprites.push_back(SpriteLibrary::Load("Sprites/Skins/Chef"));
  return sprites;
}

class AtlasDrawTest : public UiDrawTest {
 protected:
  // A screen of every sprite in every way an image draws it, big and small (down to a sixteenth of
  // the sprite, the atlas's last mipmap level), with texts and plain
  // panels between them so that textures alternate as they do in the town's HUD and markers.
  void BuildScreen() {
    SetScreen(540, 960);
    Canvas* canvas = MakeCanvas();
    const std::vector<Sprite*> sprites = EverySprite();
    float x = 10.f, y = 1700.f;
    int k = 0;
    for (Sprite* sprite : sprites) {
      ASSERT_NE(sprite, nullptr);
      for (float size : {200.f, 60.f, 24.f}) {
        if (x + size > 1070.f) {
          x = 10.f;
          y -= 215.f;
        }
        Image* image = Element<Image>(canvas->transform(), Rect{x, y, size, size * 0.8f}, Color::White);
        image->sprite = sprite;
        switch (k++ % 4) {
          case 1:
            image->type = Image::Type::Sliced;
            break;
          case 2:
            image->type = Image::Type::Filled;
            image->fillMethod = Image::FillMethod::Radial360;
            image->fillAmount = 0.6f;
            break;
          case 3:
            image->preserveAspect = true;
            image->color = Color{0.3f, 0.8f, 1.f, 0.7f};
            break;
        }
        Element<Image>(canvas->transform(), Rect{x + size * 0.5f, y - 12.f, 30.f, 10.f}, Color{1.f, 0.2f, 0.2f, 0.8f});
        auto* text = Element<Text>(canvas->transform(), Rect{x, y - 40.f, 160.f, 40.f}, Color::Black);
        text->text = "n" + std::to_string(k);
        text->fontSize = 28;
        x += size + 15.f;
      }
    }
  }
};

TEST_F(AtlasDrawTest, BatchedPictureEqualsTheOneDrawnSpriteBySpriteInOrder) {
  BuildScreen();
  ui->batching = false;
  const PixelImage unbatched = Draw();
  const int unbatchedCalls = ui->stats().drawCalls;
  ui->batching = true;
  const PixelImage batched = Draw();
  const int batchedCalls = ui->stats().drawCalls;

  ASSERT_EQ(batched.width, unbatched.width);
  float worst = 0.f;
  for (int y = 0; y < batched.height; ++y)
    for (int x = 0; x < batched.width; ++x)
      worst = std::max(worst, ColorDistance(batched.At(x, y), unbatched.At(x, y)));
  // Mipmaps made by the atlas and by the driver may round a step apart; nothing more.
  EXPECT_LE(worst, 3.f / 255.f);
  EXPECT_EQ(ui->atlas().spriteCount(), static_cast<int>(EverySprite().size()));
  EXPECT_EQ(ui->atlas().pageCount(), 1);
  // The sprites share one page; the texts (a texture each) are what is left to split the batches.
  EXPECT_LT(batchedCalls, unbatchedCalls / 2);
}

// Townspeople's bubbles as the town has them: a world-space canvas each with a panel, an icon and
// a count, some far apart and some one in front of another on the screen.
// Once in the atlas, the library's sprites let go of their pixels and make the same again when
// asked (another context's upload, sprite-by-sprite drawing); a sprite made by code keeps its own.
TEST_F(AtlasDrawTest, SpritesOnTheGpuLetGoOfTheirPixelsAndMakeTheSameAgain) {
  std::vector<std::vector<std::uint8_t>> before;
  for (Sprite* sprite : EverySprite()) before.push_back(sprite->rgba());
  Sprite* made = SpriteLibrary::Create("Made", 4, 4, std::vector<std::uint8_t>(64, 200));
  BuildScreen();
  Element<Image>(MakeCanvas()->transform(), Rect{0, 0, 40, 40}, Color::White)->sprite = made;
  Draw();
  const std::vector<Sprite*> sprites = EverySprite();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    EXPECT_FALSE(sprites[i]->holdsPixels()) << sprites[i]->path();
    EXPECT_EQ(sprites[i]->rgba(), before[i]) << sprites[i]->path();
  }
  EXPECT_TRUE(made->holdsPixels());
}

TEST_F(AtlasDrawTest, WorldSpaceMarkersBatchWithoutChangingWhatCoversWhat) {
  SetScreen(540, 960);
  GameObject* camera = engine().CreateGameObject("Camera");
  camera->tag = "MainCamera";
  camera->transform()->LookAt(Vec3(0.f, 0.f, 5.f));
  const Vec3 places[] = {{-2.f, 2.f, 8.f},  {2.f, 2.f, 8.f},   {-2.f, -2.f, 9.f}, {0.3f, 0.2f, 6.f},
                         {0.6f, 0.4f, 7.f}, {0.9f, 0.6f, 8.f}, {2.f, -2.5f, 10.f}};
  int n = 0;
  for (const Vec3& place : places) {
    Canvas* canvas = MakeCanvas("Bubble");
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    auto* rt = canvas->rectTransform();
    rt->SetSizeDelta(Vec2(100.f, 80.f));
    rt->SetLocalScale(Vec3(0.012f));
    rt->SetPosition(place);
    Image* panel = Element<Image>(rt, Rect{0, 0, 100, 80}, Color{1.f, 1.f, 1.f, 0.9f});
    panel->sprite = SpriteLibrary::Generated("RoundedRect");
    panel->type = Image::Type::Sliced;
    Element<Image>(rt, Rect{8, 16, 48, 48}, Color::White)->sprite = SpriteLibrary::Generated(n % 2 ? "Coin" : "Box");
    auto* count = Element<Text>(rt, Rect{56, 16, 40, 48}, Color::Black);
    count->text = std::to_string(++n);
    count->fontSize = 36;
  }
  ui->batching = false;
  const PixelImage unbatched = Draw();
  const int unbatchedCalls = ui->stats().drawCalls;
  ui->batching = true;
  const PixelImage batched = Draw();
  float worst = 0.f;
  for (int y = 0; y < batched.height; ++y)
    for (int x = 0; x < batched.width; ++x)
      worst = std::max(worst, ColorDistance(batched.At(x, y), unbatched.At(x, y)));
  EXPECT_LE(worst, 3.f / 255.f);
  EXPECT_LT(ui->stats().drawCalls, unbatchedCalls);
}

TEST_F(UiDrawTest, AtlasPagesHoldEverySpriteInItsOwnCellWithItsSize) {
  SpriteAtlas atlas(256);  // two 160-texel cells to a page: the sprites spread over several
  struct Placed {
    unsigned texture;
    Vec4 uv;
    const Sprite* sprite;
  };
  std::vector<Placed> placed;
  for (Sprite* sprite : EverySprite()) {
    const std::optional<AtlasSlot> slot = atlas.Find(*sprite);
    ASSERT_TRUE(slot) << sprite->path();
    EXPECT_EQ(atlas.Find(*sprite)->uv, slot->uv) << "a sprite is packed once";
    EXPECT_NEAR((slot->uv.z - slot->uv.x) * 256.f, sprite->width(), 1e-3f);
    EXPECT_NEAR((slot->uv.w - slot->uv.y) * 256.f, sprite->height(), 1e-3f);
    placed.push_back({slot->texture, slot->uv, sprite});
  }
  EXPECT_GT(atlas.pageCount(), 1);
  const float padding = SpriteAtlas::kPadding / 256.f;
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (placed[i].texture != placed[j].texture) continue;
      const Vec4 a = placed[i].uv, b = placed[j].uv;
      const bool apart = a.z + 2 * padding <= b.x + 1e-6f || b.z + 2 * padding <= a.x + 1e-6f ||
                         a.w + 2 * padding <= b.y + 1e-6f || b.w + 2 * padding <= a.y + 1e-6f;
      EXPECT_TRUE(apart) << placed[i].sprite->path() << " and " << placed[j].sprite->path();
    }
  const std::vector<std::uint8_t> huge(static_cast<std::size_t>(300) * 300 * 4, 255);
  EXPECT_FALSE(atlas.Find(*SpriteLibrary::Create("Huge", 300, 300, huge))) << "larger than a page";
}

}  // namespace
}  // namespace uidraw_test

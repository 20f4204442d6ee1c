/*
 * Packs premultiplied sprites into shared square textures and remembers by serial where each one
 * went. Find answers from that map; on a miss it reserves a cell with Place and has Upload fill
 * it, which halves the image level by level and hands each level to UploadLevel. Cells start and
 * end on multiples of kPadding, so their coordinates stay whole numbers when halved kMipLevels
 * times. New cells go to the last page alone, and no cell is given back while the atlas lives. The
 * uploads share scratch buffers, so one has to finish before the next begins.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>

#include "platform/render/GlApi.h"
#include "platform/render/PremultipliedPixels.h"
#include "platform/ui/Sprite.h"

namespace platform {
namespace {

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

}  // namespace

// Rounded up to the padding grid and held to at least four paddings: 1000 becomes 1008, and 10
// becomes 64.
SpriteAtlas::SpriteAtlas(int pageSize) : _pageSize(std::max(RoundUp(pageSize, kPadding), 4 * kPadding)) {}

SpriteAtlas::~SpriteAtlas() {
  for (Page& p : _pages) glDeleteTextures(1, &p.texture);
}

std::optional<AtlasSlot> SpriteAtlas::Find(const Sprite& sprite) {
  if (auto it = _slots.find(sprite.serial()); it != _slots.end()) return it->second;
  const int w = sprite.width(), h = sprite.height();
  // Padding is added on both sides before rounding: a width of 20 gives 52, then a cell of 64,
  // which is exactly 4 texels at level 4.
  const int cellW = RoundUp(w + 2 * kPadding, kPadding), cellH = RoundUp(h + 2 * kPadding, kPadding);
  int page = 0, x = 0, y = 0;
  // An empty sprite, or one too large to place, is stored as nullopt, so later calls get that
  // answer without trying again.
  if (w <= 0 || h <= 0 || !Place(cellW, cellH, page, x, y))
    return _slots.emplace(sprite.serial(), std::nullopt).first->second;
  Upload(sprite, _pages[page], x, y);
  const float s = static_cast<float>(_pageSize);
  AtlasSlot slot{_pages[page].texture,
                 Vec4((x + kPadding) / s, (y + kPadding) / s, (x + kPadding + w) / s, (y + kPadding + h) / s)};
  return _slots.emplace(sprite.serial(), slot).first->second;
}

std::optional<AtlasSlot> SpriteAtlas::Solid() {
  if (_solidMade) return _solid;
  _solidMade = true;
  int page = 0, x = 0, y = 0;
  if (!Place(2 * kPadding, 2 * kPadding, page, x, y)) return _solid;
  _level.assign(4, 255);
  glBindTexture(GL_TEXTURE_2D, _pages[page].texture);
  for (int level = 0; level <= kMipLevels; ++level)
    UploadLevel(_level, 1, 1, level, x >> level, y >> level, (2 * kPadding) >> level, (2 * kPadding) >> level);
  const float s = static_cast<float>(_pageSize);
  // The middle of the cell. Even at level 4, where the cell is 2 x 2 texels, the point lies
  // between white texels, so linear filtering picks up nothing else.
  const Vec2 centre = Vec2(x + kPadding, y + kPadding) / s;
  _solid = AtlasSlot{_pages[page].texture, Vec4(centre, centre)};
  return _solid;
}

bool SpriteAtlas::Place(int width, int height, int& page, int& x, int& y) {
  if (width > _pageSize || height > _pageSize) return false;
  if (_pages.empty()) NewPage();
  Page* p = &_pages.back();
  if (p->shelfX + width > _pageSize) {  // the next shelf
    p->shelfY += p->shelfHeight;
    p->shelfX = 0;
    p->shelfHeight = 0;
  }
  if (p->shelfY + height > _pageSize) {
    // Adding a page can move the vector's elements, so the pointer has to be taken again.
    NewPage();
    p = &_pages.back();
  }
  page = static_cast<int>(_pages.size()) - 1;
  x = p->shelfX;
  y = p->shelfY;
  p->shelfX += width;
  // The open shelf may still grow taller, because nothing is placed below it until the next shelf
  // starts.
  p->shelfHeight = std::max(p->shelfHeight, height);
  return true;
}

void SpriteAtlas::NewPage() {
  Page& p = _pages.emplace_back();
  glGenTextures(1, &p.texture);
  glBindTexture(GL_TEXTURE_2D, p.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // Levels past kMipLevels are not allocated; without this limit the texture would be incomplete
  // for mipmapped sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels);
  for (int level = 0; level <= kMipLevels; ++level) {
    const int size = std::max(_pageSize >> level, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// One level of the sprite (premultiplied) into its cell of that level, its edge pixels repeated
// into the padding round it as clamping would sample them.
void SpriteAtlas::UploadLevel(const std::vector<std::uint8_t>& pixels, int w, int h, int level, int cellX, int cellY,
                              int cellW, int cellH) {
  // The padding halves with the level, from 16 texels at level 0 to 1 at level 4, in step with the
  // cell.
  const int padding = kPadding >> level;
  _cell.resize(static_cast<std::size_t>(cellW) * cellH * 4);
  for (int cy = 0; cy < cellH; ++cy) {
    const int sy = std::clamp(cy - padding, 0, h - 1);
    for (int cx = 0; cx < cellW; ++cx) {
      const int sx = std::clamp(cx - padding, 0, w - 1);
      const std::uint8_t* from = pixels.data() + (static_cast<std::size_t>(sy) * w + sx) * 4;
      std::copy(from, from + 4, _cell.data() + (static_cast<std::size_t>(cy) * cellW + cx) * 4);
    }
  }
  glTexSubImage2D(GL_TEXTURE_2D, level, cellX, cellY, cellW, cellH, GL_RGBA, GL_UNSIGNED_BYTE, _cell.data());
}

// Every mipmap level is made from the sprite alone (2 x 2 boxes, as the driver does for a texture
// of its own), so no neighbour and no padding bleeds into it.
void SpriteAtlas::Upload(const Sprite& sprite, const Page& page, int x, int y) {
  int w = sprite.width(), h = sprite.height();
  const int cellW = RoundUp(w + 2 * kPadding, kPadding), cellH = RoundUp(h + 2 * kPadding, kPadding);
  _level = sprite.rgba();
  // This comes before the halving below, so that the colour of transparent pixels does not leak
  // into the averages.
  Premultiply(_level);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0; level <= kMipLevels; ++level) {
    if (level > 0) {
      const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
      _smaller.resize(static_cast<std::size_t>(nw) * nh * 4);
      for (int py = 0; py < nh; ++py)
        for (int px = 0; px < nw; ++px)
          for (int k = 0; k < 4; ++k) {
            unsigned sum = 0;
            for (int dy = 0; dy < 2; ++dy)
              for (int dx = 0; dx < 2; ++dx) {
                // The clamp matters once a side is down to 1: both samples then read the same row
                // or column.
                const int sx = std::min(2 * px + dx, w - 1), sy = std::min(2 * py + dy, h - 1);
                sum += _level[(static_cast<std::size_t>(sy) * w + sx) * 4 + k];
              }
            // Adding 2 rounds to nearest: 255, 255, 0 and 0 sum to 510 and give 128.
            _smaller[(static_cast<std::size_t>(py) * nw + px) * 4 + k] = static_cast<std::uint8_t>((sum + 2) / 4);
          }
      _level.swap(_smaller);
      w = nw;
      h = nh;
    }
    UploadLevel(_level, w, h, level, x >> level, y >> level, cellW >> level, cellH >> level);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  sprite.ReleasePixels();  // on the GPU now; a later upload (another context) makes them again
}

}  // namespace platform

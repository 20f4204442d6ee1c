#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Sprite;

// Where a sprite lies in an atlas page: the texture and its texture coordinates (left, top,
// right, bottom; v counts from the top row, as the UI's vertices do).
struct AtlasSlot {
  unsigned texture = 0;
  Vec4 uv{0.f, 0.f, 1.f, 1.f};
};

// The UI's sprites packed into a few shared textures ("pages"), premultiplied, so consecutive
// images batch into one draw call whatever sprite each shows. A sprite is packed the first time
// it is asked for and uploaded at once with its mipmaps. Each sprite sits on a kPadding grid with
// its edge pixels repeated round it at every level, so a page samples like a clamped texture of
// its own down to mipmap level kMipLevels (images drawn smaller than 1/16 of their sprite stop
// at that level).
// Needs a current GL context; pages are deleted with the atlas.
class SpriteAtlas {
 public:
  static constexpr int kDefaultPageSize = 1024;
  static constexpr int kMipLevels = 4;
  static constexpr int kPadding = 1 << kMipLevels;

  // Square pages of `pageSize` texels (a multiple of kPadding).
  explicit SpriteAtlas(int pageSize = kDefaultPageSize);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // The sprite's slot, packing it on first use; nothing for a sprite too large for a page.
  std::optional<AtlasSlot> Find(const Sprite& sprite);
  // A white cell for plain-colour graphics, so they batch with sprites (its uv is one point).
  std::optional<AtlasSlot> Solid();

  int pageCount() const { return static_cast<int>(_pages.size()); }
  int spriteCount() const { return static_cast<int>(_slots.size()); }

 private:
  struct Page {
    unsigned texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the open shelf, filled left to right
  };

  // A free cell of `width` x `height` texels (multiples of kPadding): page index and corner.
  bool Place(int width, int height, int& page, int& x, int& y);
  void NewPage();
  void Upload(const Sprite& sprite, const Page& page, int x, int y);
  void UploadLevel(const std::vector<std::uint8_t>& pixels, int w, int h, int level, int cellX, int cellY, int cellW,
                   int cellH);

  int _pageSize;
  std::vector<Page> _pages;
  std::unordered_map<std::uint64_t, std::optional<AtlasSlot>> _slots;  // by Sprite::serial()
  std::optional<AtlasSlot> _solid;
  bool _solidMade = false;
  std::vector<std::uint8_t> _cell, _level, _smaller;  // the padded pixels of one upload
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// A texture of coverage values (null pixels: left undefined) that samples as white with that alpha.
unsigned MakeCoverageTexture(int width, int height, const std::uint8_t* pixels);

// Where a block of glyph coverage lies in a text atlas page: the page's texture and the block's
// texture coordinates (left, top, right, bottom).
struct TextAtlasSlot {
  unsigned texture = 0;
  int page = 0, shelf = 0;
  int x = 0, width = 0;  // the padded block's columns on its shelf
  Vec4 uv{0.f};
};

// Laid-out texts packed into a few shared coverage textures ("pages", sampled as premultiplied
// white), so that the texts of an interface share a texture and draw in few draw calls. Blocks are
// placed on shelves, each with its edge texels repeated round it (it samples as a clamped texture
// of its own); the columns of a freed block are reused by later blocks of the shelf's height. At most kMaxPages pages:
// a block that finds no room is not stored. Needs a current GL context; pages are deleted with the atlas.
class TextAtlas {
 public:
  static constexpr int kPageWidth = 1024, kPageHeight = 1024, kMaxPages = 8;

  TextAtlas() = default;
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // Stores a width x height block of coverage (row 0 at the top); nothing when it does not fit a page,
  // or when it finds no room in the pages there are and `mayOpenPage` is false.
  std::optional<TextAtlasSlot> Add(int width, int height, const std::uint8_t* coverage, bool mayOpenPage = true);
  // The block of `slot` is no longer drawn.
  void Free(const TextAtlasSlot& slot);
  // Deletes every page.
  void Clear();

  int pageCount() const { return static_cast<int>(_pages.size()); }

 private:
  struct Span {
    int x = 0, width = 0;
  };
  struct Shelf {
    int y = 0, height = 0, used = 0;  // used: width taken from the left
    int live = 0;                     // blocks stored and not freed
    std::vector<Span> gaps;           // freed columns left of `used`, by x, none touching another
  };
  struct Page {
    unsigned texture = 0;
    std::vector<Shelf> shelves;
    int top = 0;  // rows taken by shelves
  };
  // A shelf with room for a padded block on the page (-1: none), and the block's place on it.
  static int Place(Page& page, int width, int height, int& x, int& y);
  // The left column where a block of `width` fits on the shelf (a gap first, then the open end); -1: none.
  static int Fit(const Shelf& shelf, int width);
  static void Take(Shelf& shelf, int x, int width);
  static void Give(Shelf& shelf, int x, int width);
  static unsigned MakePage();

  std::vector<Page> _pages;
  std::vector<std::uint8_t> _padded;
};

}  // namespace platform

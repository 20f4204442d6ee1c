#include "platform/render/TextAtlas.h"

#include <algorithm>

#include "platform/render/GlApi.h"

namespace platform {
namespace {

// Texels round each block: a copy of its edge, so filtering at the block's edge sees no neighbour.
constexpr int kPadding = 1;
// Shelves are made in steps of this many rows, so that texts of nearby sizes share them.
constexpr int kShelfStep = 8;

int ShelfHeightFor(int height) { return (height + kShelfStep - 1) / kShelfStep * kShelfStep; }

// Coverage c samples as (c, c, c, c): white with premultiplied alpha.
void Upload(unsigned texture, int x, int y, int width, int height, const std::uint8_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
  // WebGL2 has no texture swizzle: the four channels are stored.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = pixels[i / 4];
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
#endif
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace

TextAtlas::~TextAtlas() { Clear(); }

void TextAtlas::Clear() {
  for (Page& page : _pages) glDeleteTextures(1, &page.texture);
  _pages.clear();
}

unsigned MakeCoverageTexture(int width, int height, const std::uint8_t* pixels) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Coverage c samples as (c, c, c, c): white with premultiplied alpha.
#ifdef __EMSCRIPTEN__
  // WebGL2 has no texture swizzle: the four channels are stored.
  std::vector<std::uint8_t> rgba;
  if (pixels) {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = pixels[i / 4];
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels ? rgba.data() : nullptr);
#else
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return texture;
}

unsigned TextAtlas::MakePage() { return MakeCoverageTexture(kPageWidth, kPageHeight, nullptr); }

int TextAtlas::Fit(const Shelf& shelf, int width) {
  for (const Span& gap : shelf.gaps)
    if (gap.width >= width) return gap.x;
  return kPageWidth - shelf.used >= width ? shelf.used : -1;
}

void TextAtlas::Take(Shelf& shelf, int x, int width) {
  ++shelf.live;
  if (x == shelf.used) {
    shelf.used += width;
    return;
  }
  for (auto it = shelf.gaps.begin(); it != shelf.gaps.end(); ++it) {
    if (it->x != x) continue;
    it->x += width;
    it->width -= width;
    if (it->width == 0) shelf.gaps.erase(it);
    return;
  }
}

void TextAtlas::Give(Shelf& shelf, int x, int width) {
  if (shelf.live > 0 && --shelf.live == 0) {  // its blocks are all gone: the whole shelf is free
    shelf.used = 0;
    shelf.gaps.clear();
    return;
  }
  if (x + width == shelf.used) {  // the last block: the open end moves back over the gap before it
    shelf.used = x;
    if (!shelf.gaps.empty() && shelf.gaps.back().x + shelf.gaps.back().width == shelf.used) {
      shelf.used = shelf.gaps.back().x;
      shelf.gaps.pop_back();
    }
    return;
  }
  auto next = std::find_if(shelf.gaps.begin(), shelf.gaps.end(), [x](const Span& g) { return g.x > x; });
  const bool joinsPrevious = next != shelf.gaps.begin() && std::prev(next)->x + std::prev(next)->width == x;
  const bool joinsNext = next != shelf.gaps.end() && x + width == next->x;
  if (joinsPrevious && joinsNext) {
    std::prev(next)->width += width + next->width;
    shelf.gaps.erase(next);
  } else if (joinsPrevious) {
    std::prev(next)->width += width;
  } else if (joinsNext) {
    next->x = x;
    next->width += width;
  } else {
    shelf.gaps.insert(next, Span{x, width});
  }
}

int TextAtlas::Place(Page& page, int width, int height, int& x, int& y) {
  // The lowest shelf it fits, wasting at most a third of the shelf's height (or one step of shelves).
  int best = -1, bestX = 0;
  for (std::size_t i = 0; i < page.shelves.size(); ++i) {
    const Shelf& s = page.shelves[i];
    if (s.height < height || (s.height > ShelfHeightFor(height) && s.height * 2 > height * 3)) continue;
    if (best >= 0 && s.height >= page.shelves[static_cast<std::size_t>(best)].height) continue;
    if (const int fit = Fit(s, width); fit >= 0) {
      best = static_cast<int>(i);
      bestX = fit;
    }
  }
  if (best < 0) {
    const int shelfHeight = std::min(ShelfHeightFor(height), kPageHeight - page.top);
    if (shelfHeight < height) return -1;
    page.shelves.push_back({page.top, shelfHeight, 0, 0, {}});
    page.top += shelfHeight;
    best = static_cast<int>(page.shelves.size()) - 1;
    bestX = 0;
  }
  Shelf& shelf = page.shelves[static_cast<std::size_t>(best)];
  x = bestX;
  y = shelf.y;
  Take(shelf, x, width);
  return best;
}

std::optional<TextAtlasSlot> TextAtlas::Add(int width, int height, const std::uint8_t* coverage, bool mayOpenPage) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (width <= 0 || height <= 0 || w > kPageWidth || h > kPageHeight) return std::nullopt;
  int x = 0, y = 0, shelf = -1;
  int index = 0;
  for (; index < static_cast<int>(_pages.size()); ++index)
    if ((shelf = Place(_pages[static_cast<std::size_t>(index)], w, h, x, y)) >= 0) break;
  if (shelf < 0) {
    if (!mayOpenPage || static_cast<int>(_pages.size()) >= kMaxPages) return std::nullopt;
    _pages.push_back(Page{MakePage(), {}, 0});
    shelf = Place(_pages.back(), w, h, x, y);
  }
  const Page& page = _pages[static_cast<std::size_t>(index)];

  _padded.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int py = 0; py < h; ++py) {
    const int sy = std::clamp(py - kPadding, 0, height - 1);
    for (int px = 0; px < w; ++px) {
      const int sx = std::clamp(px - kPadding, 0, width - 1);
      _padded[static_cast<std::size_t>(py) * w + px] = coverage[static_cast<std::size_t>(sy) * width + sx];
    }
  }
  Upload(page.texture, x, y, w, h, _padded.data());
  const float left = static_cast<float>(x + kPadding), top = static_cast<float>(y + kPadding);
  return TextAtlasSlot{page.texture,
                       index,
                       shelf,
                       x,
                       w,
                       Vec4(left / kPageWidth, top / kPageHeight, (left + static_cast<float>(width)) / kPageWidth,
                            (top + static_cast<float>(height)) / kPageHeight)};
}

void TextAtlas::Free(const TextAtlasSlot& slot) {
  if (slot.page < 0 || slot.page >= static_cast<int>(_pages.size())) return;
  Page& page = _pages[static_cast<std::size_t>(slot.page)];
  if (slot.shelf < 0 || slot.shelf >= static_cast<int>(page.shelves.size())) return;
  Give(page.shelves[static_cast<std::size_t>(slot.shelf)], slot.x, slot.width);
  // Empty shelves at the bottom of the page give their rows back, to be cut to other heights.
  while (!page.shelves.empty() && page.shelves.back().live == 0) {
    page.top -= page.shelves.back().height;
    page.shelves.pop_back();
  }
}

}  // namespace platform

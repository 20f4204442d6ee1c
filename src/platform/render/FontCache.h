#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/TextAtlas.h"

struct _TTF_Font;

namespace platform {

// What to lay out: a UTF-8 text at a pixel size, wrapped to a width, lines aligned inside the
// block. Sizes are in image pixels.
struct TextRequest {
  std::string_view text;
  int pixelSize = 14;
  int style = 0;          // 0 normal, 1 bold, 2 italic, 3 bold italic
  float wrapWidth = 0.f;  // <= 0: no wrapping
  float maxHeight = 0.f;  // > 0: lines that do not fit entirely are dropped
  int column = 0;         // lines inside the block: 0 left, 1 centred, 2 right
  float lineSpacing = 1.f;
  int outline = 0;  // pixels around the glyphs; 0: none
};

// A laid-out text as a block of glyph coverage (one channel, sampled as premultiplied white) in a
// page of the cache's text atlas, or in a texture of its own when it does not fit one.
// With an outline, the texture holds the widened glyphs above and the plain ones, offset by the
// outline width, below, a few empty rows apart: outline and fill are drawn as one batch. `fillUv`
// and `outlineUv` are the two parts (left, top, right, bottom), each the block's size.
struct TextBlock {
  int width = 0, height = 0;
  int lineCount = 0;
  unsigned texture = 0;
  bool outlined = false;
  Vec4 fillUv{0.f, 0.f, 1.f, 1.f}, outlineUv{0.f, 0.f, 1.f, 1.f};
};

// Fonts (DejaVu Sans and its bold / oblique faces, found through fontconfig, drawn through
// SDL2_ttf; one open face per style, resized for each size and outline asked) and the textures of laid-out texts,
// cached by everything in the request. Texts not drawn for a while are evicted, and the least recently used ones go
// first when the cache passes its byte budget. Needs a current GL context. A missing font is reported once per face in
// one warning; a styled face falls back to the regular one, and without that texts draw nothing.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // A folder holding the DejaVuSans*.ttf files to use instead of fontconfig's choice (tests);
  // drops the fonts and the cache.
  void SetFontDirectory(std::filesystem::path directory);

  // Whether the regular face can be opened.
  bool available();
  // The block's pixel size (outline included) without drawing it; zero when nothing would show.
  Vec2 Measure(const TextRequest& request);
  // The largest pixel size in [minPx, maxPx] whose block fits `box` (minPx when none does).
  int BestFit(TextRequest request, int minPx, int maxPx, Vec2 box);
  // Null when the text is empty or the font is missing.
  const TextBlock* Get(const TextRequest& request);
  // Call once a frame, after drawing: evicts what was not used.
  void EndFrame();

  std::size_t entryCount() const { return _entries.size(); }
  // Faces open now: one per style used at most, whatever the sizes and outlines.
  std::size_t openFaceCount() const;
  int atlasPageCount() const { return _atlas.pageCount(); }
  std::size_t textureBytes() const { return _bytes; }
  std::size_t byteBudget = 24u << 20;
  // Frames a text may go undrawn before it is dropped.
  int maxIdleFrames = 300;

 private:
  struct Line {
    std::size_t begin = 0, length = 0;  // into _laidOut
    int width = 0;
  };
  struct Entry {
    TextBlock block;
    std::optional<TextAtlasSlot> slot;  // where the block lies in the atlas
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };

  struct OpenFaceSlot {
    _TTF_Font* font = nullptr;
    bool tried = false;  // opening was attempted (font stays null when it failed)
    int pixelSize = 0, outline = 0;
  };

  // The face of a style set to a size and outline; the regular face when the style's is missing.
  _TTF_Font* Font(int style, int pixelSize, int outline);
  _TTF_Font* OpenFace(int style);
  // Lines of the request into _lines (texts in _laidOut); false when there is no font.
  bool Layout(const TextRequest& request, int& lineSkip, int& fontHeight);
  int TextWidth(_TTF_Font* font, std::string_view text);
  void MakeKey(const TextRequest& request);
  void Rasterize(const TextRequest& request, Entry& entry);
  // Stores the block's coverage (width x height texels) in the atlas, or in a texture of its own;
  // the texture coordinates of the whole of it.
  Vec4 Store(int width, int height, const std::uint8_t* pixels, Entry& entry);
  // Drops the atlas-held text drawn longest ago, if it was not drawn in the last kRecentFrames frames.
  bool EvictOldestIdle();
  static constexpr std::uint64_t kRecentFrames = 2;
  void Release(Entry& e);
  void CloseFonts();
  // The file of a face: from the font folder when one is set, else fontconfig's (looked up once).
  const std::filesystem::path& FaceFile(int style);

  std::filesystem::path _directory;                    // empty: fontconfig chooses
  std::optional<std::filesystem::path> _faceFiles[4];  // empty path: no font found
  OpenFaceSlot _faces[4];                              // by style
  bool _missingReported[4] = {false, false, false, false};
  bool _ttfReady = false;
  std::unordered_map<std::string, Entry> _entries;
  std::unordered_map<std::string, int> _fits;
  std::size_t _bytes = 0;
  std::uint64_t _frame = 1;
  std::string _key, _scratch, _laidOut;
  std::vector<Line> _lines;
  std::vector<std::uint8_t> _fillPixels, _outlinePixels;
  TextAtlas _atlas;
};

}  // namespace platform

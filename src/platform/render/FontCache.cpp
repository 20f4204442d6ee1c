/*
 * Turns text requests into coverage blocks ready to draw and keeps them for later frames. Get
 * looks a request up by a byte key; on a miss Rasterize has Layout break the text into lines,
 * renders them through SDL_ttf, and Store places the pixels in the atlas or in a texture of their
 * own. Measure and BestFit use the same Layout but upload nothing. EndFrame advances the frame
 * counter that Get stamps on entries, and evicts by age and size. The methods share scratch
 * members such as _lines and _laidOut, so a layout lasts only until the next one.
 */
#include "platform/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/SystemFonts.h"

namespace platform {
namespace {

// Indexed by TextRequest::style, so the order here must stay the same as in kFaceNames.
constexpr const char* kFaceFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                       "DejaVuSans-BoldOblique.ttf"};
constexpr const char* kFaceNames[4] = {"DejaVu Sans", "DejaVu Sans Bold", "DejaVu Sans Oblique",
                                       "DejaVu Sans Bold Oblique"};
// A face opens at this size and is resized for each use.
constexpr int kOpeningSize = 16;

// UTF-8 bytes after a character's first have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 gives 80
// and matches, C3 & C0 gives C0 and does not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Raw bytes give each number a fixed width, so 1 then 23 cannot produce the same key as 12 then 3.
// Keys may therefore contain zero bytes.
void Append(std::string& key, int value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }

// Empty rows between an outline and its fill in their shared texture.
constexpr int kOutlineFillGap = 2;

// Copies a rendered line's alpha into the block (max, so overlapping lines stay whole).
void Blit(SDL_Surface* surface, std::vector<std::uint8_t>& block, int blockWidth, int blockHeight, int x0, int y0) {
  if (!surface) return;
  // A converted copy belongs to this function and is freed at the end; the surface passed in stays
  // the caller's.
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const int by = y0 + y;
    if (by < 0 || by >= blockHeight) continue;
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to pixels.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const int bx = x0 + x;
      if (bx < 0 || bx >= blockWidth) continue;
      const auto a = static_cast<std::uint8_t>(row[x] >> 24);
      std::uint8_t& d = block[static_cast<std::size_t>(by) * blockWidth + bx];
      d = std::max(d, a);
    }
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
}

}  // namespace

FontCache::FontCache() {
  // SDL_ttf counts its initialisations; each cache holds one until it ends.
  _ttfReady = TTF_Init() == 0;
  if (!_ttfReady) Log::Error(std::string("Text: SDL_ttf cannot start (") + TTF_GetError() + "); texts are not drawn");
}

// The GL context must still be current here, and the fonts must be closed before TTF_Quit shuts
// the library down.
FontCache::~FontCache() {
  for (auto& [key, e] : _entries) Release(e);
  CloseFonts();
  if (_ttfReady) TTF_Quit();
}

// Resetting the whole slot also clears `tried`, so the next use attempts to open the face again.
void FontCache::CloseFonts() {
  for (OpenFaceSlot& face : _faces) {
    if (face.font) TTF_CloseFont(face.font);
    face = {};
  }
}

// Neither cache key names the font folder, so blocks and fits made with the old fonts would
// otherwise be served for the new ones. Pointers returned by Get are invalid afterwards.
void FontCache::SetFontDirectory(std::filesystem::path directory) {
  for (auto& [key, e] : _entries) Release(e);
  _entries.clear();
  _fits.clear();
  _bytes = 0;
  CloseFonts();
  std::fill(std::begin(_missingReported), std::end(_missingReported), false);
  for (auto& file : _faceFiles) file.reset();
  _directory = std::move(directory);
}

// An unset optional means not looked up yet, while an empty path means looked up and not found;
// this keeps a failed search from being repeated.
const std::filesystem::path& FontCache::FaceFile(int style) {
  std::optional<std::filesystem::path>& file = _faceFiles[style];
  if (!file) file = _directory.empty() ? FindSystemFont(style) : _directory / kFaceFiles[style];
  return *file;
}

_TTF_Font* FontCache::OpenFace(int style) {
  OpenFaceSlot& slot = _faces[style];
  if (slot.tried) return slot.font ? slot.font : (style == 0 ? nullptr : OpenFace(0));
  // Set before the attempt, so a face that fails is not opened again on every request; later calls
  // go straight to the fallback.
  slot.tried = true;
  const std::filesystem::path& file = FaceFile(style);
  slot.font = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), kOpeningSize);
  if (slot.font) {
    TTF_SetFontHinting(slot.font, TTF_HINTING_LIGHT);
    slot.pixelSize = kOpeningSize;
    return slot.font;
  }
  // The message is built before the fallback is opened, because that attempt can replace the error
  // text TTF_GetError returns.
  const std::string problem = file.empty() ? std::string("fontconfig knows no font for \"") + kFaceNames[style] +
                                                 "\" (install fonts-dejavu-core)"
                                           : "cannot open the font " + file.string() + " (" + TTF_GetError() + ")";
  // Styled faces fall back to the regular one; without that, its own warning says it all.
  TTF_Font* fallback = style == 0 ? nullptr : OpenFace(0);
  if (!_missingReported[style] && (style == 0 || fallback)) {
    _missingReported[style] = true;
    Log::Warning("Text: " + problem + (style == 0 ? "; texts are not drawn" : "; the regular face is used instead"));
  }
  return fallback;
}

// Size and outline are state of the one shared face, so the returned font keeps them only until
// the next call that resolves to the same face. Callers fetch it again whenever they need another
// setting.
_TTF_Font* FontCache::Font(int style, int pixelSize, int outline) {
  if (!_ttfReady) return nullptr;
  style = std::clamp(style, 0, 3);
  pixelSize = std::clamp(pixelSize, 1, 1024);
  outline = std::clamp(outline, 0, 64);
  TTF_Font* font = OpenFace(style);
  if (!font) return nullptr;
  // OpenFace may have handed back the regular face for a missing style. The size and outline to
  // compare are then those of slot 0, not those of the requested style.
  OpenFaceSlot& slot = _faces[font == _faces[style].font ? style : 0];
  // Each change drops the face's rendered glyphs; texts are laid out and drawn once, then cached.
  if (slot.pixelSize != pixelSize) {
    TTF_SetFontSize(font, pixelSize);
    slot.pixelSize = pixelSize;
  }
  if (slot.outline != outline) {
    TTF_SetFontOutline(font, outline);
    slot.outline = outline;
  }
  return font;
}

std::size_t FontCache::openFaceCount() const {
  return static_cast<std::size_t>(
      std::count_if(std::begin(_faces), std::end(_faces), [](const OpenFaceSlot& f) { return f.font != nullptr; }));
}

bool FontCache::available() { return Font(0, 16, 0) != nullptr; }

// SDL_ttf needs a terminated string, which a view does not promise, hence the copy into a reused
// buffer. A failed measurement counts as width 0.
int FontCache::TextWidth(_TTF_Font* font, std::string_view text) {
  if (text.empty()) return 0;
  _scratch.assign(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, _scratch.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool FontCache::Layout(const TextRequest& r, int& lineSkip, int& fontHeight) {
  _lines.clear();
  _laidOut.clear();
  // Lines are always measured without the outline, so the fill and outline passes share the same
  // breaks and positions.
  TTF_Font* font = Font(r.style, r.pixelSize, 0);
  if (!font) return false;
  lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * std::max(r.lineSpacing, 0.f)));
  fontHeight = TTF_FontHeight(font);
  const float wrap = r.wrapWidth > 0.f ? r.wrapWidth : Infinity;

  std::string line;
  // Lines refer to _laidOut by offset rather than by pointer, since appending can move its
  // storage.
  auto pushLine = [&] {
    Line l;
    l.begin = _laidOut.size();
    l.length = line.size();
    l.width = TextWidth(font, line);
    _laidOut += line;
    _lines.push_back(l);
    line.clear();
  };

  std::string_view rest = r.text;
  while (true) {
    const std::size_t end = rest.find('\n');
    std::string_view paragraph = rest.substr(0, end);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // Greedy word wrap; a word wider than the line is broken between characters.
    std::size_t i = 0;
    // The bound includes the end so that a trailing space yields one last empty word: "a " keeps
    // its space, while "a" ends after one pass.
    while (i <= paragraph.size()) {
      std::size_t wordEnd = paragraph.find(' ', i);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      std::string_view word = paragraph.substr(i, wordEnd - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // The first word of a line is accepted at any width; the loop below then breaks it if it is
      // too wide.
      if (line.empty() || TextWidth(font, candidate) <= wrap) {
        line = std::move(candidate);
      } else {
        pushLine();
        line.assign(word);
      }
      // With 10-pixel characters and a wrap of 25, "abcdef" is cut back to "ab", then "cd", and
      // "ef" stays in `line` so that following words can join it. Stepping over continuation bytes
      // keeps a cut from splitting a character.
      while (TextWidth(font, line) > wrap && line.size() > 1) {
        std::size_t cut = line.size();
        do {
          do --cut;
          while (cut > 0 && IsContinuation(line[cut]));
        } while (cut > 0 && TextWidth(font, std::string_view(line).substr(0, cut)) > wrap);
        if (cut == 0) break;  // not even one character fits: keep it anyway
        std::string tail = line.substr(cut);
        line.resize(cut);
        pushLine();
        line = std::move(tail);
      }
      i = wordEnd + 1;
    }
    // Runs even for an empty paragraph, so "a\n\nb" gives three lines and a final newline adds an
    // empty one.
    pushLine();
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // The last line needs only the font height, not a full skip: with skip 20, font height 18 and
  // limit 60, three lines end at 58 and fit, a fourth would end at 78. The half pixel absorbs
  // rounding.
  if (r.maxHeight > 0.f) {
    std::size_t fit = 0;
    while (fit < _lines.size() && static_cast<float>(fit * lineSkip + fontHeight) <= r.maxHeight + 0.5f) ++fit;
    _lines.resize(fit);
  }
  return true;
}

Vec2 FontCache::Measure(const TextRequest& r) {
  int skip = 0, height = 0;
  if (r.text.empty() || !Layout(r, skip, height) || _lines.empty()) return Vec2(0.f);
  int width = 0;
  for (const Line& l : _lines) width = std::max(width, l.width);
  const float o = 2.f * std::max(r.outline, 0);
  return {width + o, static_cast<float>((_lines.size() - 1) * skip + height) + o};
}

// A binary search that relies on blocks not getting smaller as the font grows. For 10 to 40 with
// 23 the largest that fits, it tries 25, 17, 21, 23 and 24, then returns 23.
int FontCache::BestFit(TextRequest r, int minPx, int maxPx, Vec2 box) {
  minPx = std::max(minPx, 1);
  maxPx = std::max(maxPx, minPx);
  MakeKey(r);
  Append(_key, minPx);
  Append(_key, maxPx);
  Append(_key, static_cast<int>(std::lround(box.x)));
  Append(_key, static_cast<int>(std::lround(box.y)));
  if (auto it = _fits.find(_key); it != _fits.end()) return it->second;
  const std::string key = _key;
  // With a height limit Layout would drop the lines that overflow, and sizes that are too large
  // would seem to fit.
  r.maxHeight = 0.f;
  int lo = minPx, hi = maxPx;
  while (lo < hi) {
    // Rounding up guarantees progress: for 10 and 11 it tries 11, whereas rounding down would try
    // 10 again and never end.
    const int mid = (lo + hi + 1) / 2;
    r.pixelSize = mid;
    const Vec2 size = Measure(r);
    if (size.x <= box.x + 0.5f && size.y <= box.y + 0.5f)
      lo = mid;
    else
      hi = mid - 1;
  }
  if (_fits.size() > 1024) _fits.clear();
  _fits.emplace(key, lo);
  return lo;
}

// The numbers have a fixed width and the text comes last, so no separators are needed. Widths are
// rounded to whole pixels and spacing to thousandths, so wrap widths 100.2 and 100.4 share one
// entry.
void FontCache::MakeKey(const TextRequest& r) {
  _key.clear();
  Append(_key, r.pixelSize);
  Append(_key, r.style);
  Append(_key, static_cast<int>(std::lround(r.wrapWidth)));
  Append(_key, static_cast<int>(std::lround(r.maxHeight)));
  Append(_key, r.column);
  Append(_key, static_cast<int>(std::lround(r.lineSpacing * 1000.f)));
  Append(_key, r.outline);
  _key.append(r.text);
}

// Requests that produce nothing are cached too, with width 0, so they are not laid out again on
// each call. A returned pointer survives later insertions, but not the eviction of its entry.
const TextBlock* FontCache::Get(const TextRequest& r) {
  if (r.text.empty() || r.pixelSize <= 0) return nullptr;
  MakeKey(r);
  if (auto it = _entries.find(_key); it != _entries.end()) {
    it->second.lastUsed = _frame;
    return it->second.block.width > 0 ? &it->second.block : nullptr;
  }
  // The entry stays out of the map while it is rasterized, so evictions made by Store to find room
  // cannot touch it.
  Entry e;
  e.lastUsed = _frame;
  Rasterize(r, e);
  e.bytes = static_cast<std::size_t>(e.block.width) * e.block.height * (e.block.outlined ? 2 : 1);
  _bytes += e.bytes;
  // _key still holds this request's key, which requires that nothing called by Rasterize rebuilds
  // it.
  auto& stored = _entries.emplace(_key, e).first->second;
  return stored.block.width > 0 ? &stored.block : nullptr;
}

// Only atlas entries qualify, since deleting a separate texture frees no room in a page. At frame
// 10 an entry last used in frame 7 may go, one used in frame 8 may not. Returns false when none
// qualifies, which ends the loop in Store.
bool FontCache::EvictOldestIdle() {
  auto oldest = _entries.end();
  for (auto it = _entries.begin(); it != _entries.end(); ++it)
    if (it->second.slot && it->second.lastUsed + kRecentFrames < _frame &&
        (oldest == _entries.end() || it->second.lastUsed < oldest->second.lastUsed))
      oldest = it;
  if (oldest == _entries.end()) return false;
  _bytes -= oldest->second.bytes;
  Release(oldest->second);
  _entries.erase(oldest);
  return true;
}

Vec4 FontCache::Store(int width, int height, const std::uint8_t* pixels, Entry& entry) {
  // Texts not drawn lately make room in the pages there are before another page is opened.
  entry.slot = _atlas.Add(width, height, pixels, false);
  while (!entry.slot && EvictOldestIdle()) entry.slot = _atlas.Add(width, height, pixels, false);
  if (!entry.slot) entry.slot = _atlas.Add(width, height, pixels);
  if (entry.slot) {
    entry.block.texture = entry.slot->texture;
    return entry.slot->uv;
  }
  // The entry has no slot in this case, which is how Release knows to delete the texture itself.
  entry.block.texture = MakeCoverageTexture(width, height, pixels);
  return Vec4(0.f, 0.f, 1.f, 1.f);
}

// Returning early leaves the block's width at 0, which Get reports as null.
void FontCache::Rasterize(const TextRequest& r, Entry& entry) {
  TextBlock& block = entry.block;
  int skip = 0, fontHeight = 0;
  if (!Layout(r, skip, fontHeight) || _lines.empty()) return;
  const int o = std::max(r.outline, 0);
  const bool outlined = o > 0;
  int width = 0;
  for (const Line& l : _lines) width = std::max(width, l.width);
  if (width <= 0) return;
  block.width = width + 2 * o;
  block.height = static_cast<int>(_lines.size() - 1) * skip + fontHeight + 2 * o;
  block.lineCount = static_cast<int>(_lines.size());
  const std::size_t area = static_cast<std::size_t>(block.width) * block.height;
  _fillPixels.assign(area, 0);
  if (outlined) _outlinePixels.assign(area, 0);

  // The fills, then (the same face widened) the outlines.
  const SDL_Color white{255, 255, 255, 255};
  for (int pass = 0; pass < (outlined ? 2 : 1); ++pass) {
    // Fetched anew for each pass because the outline is a setting of the shared face. The fill is
    // shifted by the outline width so that it sits in the middle of the widened glyphs.
    TTF_Font* font = Font(r.style, r.pixelSize, pass == 0 ? 0 : o);
    const int shift = pass == 0 ? o : 0;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
      const Line& l = _lines[i];
      if (l.length == 0) continue;
      const std::string text = _laidOut.substr(l.begin, l.length);
      // In a block 100 wide, a line of 40 starts at 0, 30 or 60 for left, centred or right.
      const int x = r.column == 1 ? (width - l.width) / 2 : r.column == 2 ? width - l.width : 0;
      const int y = static_cast<int>(i) * skip;
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
        Blit(s, pass == 0 ? _fillPixels : _outlinePixels, block.width, block.height, x + shift, y + shift);
        SDL_FreeSurface(s);
      }
    }
  }
  if (!outlined) {
    block.fillUv = Store(block.width, block.height, _fillPixels.data(), entry);
    return;
  }
  // Outline rows, empty rows (so filtering never reaches across), fill rows.
  const std::size_t gap = static_cast<std::size_t>(kOutlineFillGap) * block.width;
  _outlinePixels.resize(area + gap, 0);
  _outlinePixels.insert(_outlinePixels.end(), _fillPixels.begin(), _fillPixels.end());
  // For a block 20 rows high the picture has 42 rows: the outline covers 0 to 20, the fill 22 to
  // 42. The fractions 20/42 and 22/42 are then mapped into the rectangle Store returned.
  const int total = 2 * block.height + kOutlineFillGap;
  const Vec4 uv = Store(block.width, total, _outlinePixels.data(), entry);
  block.outlined = true;
  const float h = static_cast<float>(block.height), t = static_cast<float>(total);
  const auto v = [&uv](float fraction) { return uv.y + (uv.w - uv.y) * fraction; };
  block.outlineUv = Vec4(uv.x, uv.y, uv.z, v(h / t));
  block.fillUv = Vec4(uv.x, v((h + kOutlineFillGap) / t), uv.z, uv.w);
}

// Leaves _bytes alone, so callers that drop a single entry subtract its size first. Clearing slot
// and block makes a second call harmless.
void FontCache::Release(Entry& e) {
  if (e.slot)
    _atlas.Free(*e.slot);
  else if (e.block.texture)
    glDeleteTextures(1, &e.block.texture);
  e.slot.reset();
  e.block = {};
}

void FontCache::EndFrame() {
  // `frame` is the frame just finished, the one its entries are stamped with; whatever Get returns
  // next belongs to the new one.
  const std::uint64_t frame = _frame++;
  const bool overBudget = _bytes > byteBudget;
  // Within budget the scan runs only every 60th frame, so entries can outlive the idle limit a
  // little: last used in frame 100 with a limit of 300, one goes at frame 420 rather than 401.
  if (!overBudget && frame % 60 != 0) return;
  // Idle ones first, then the least recently used until within budget (never this frame's).
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (frame - it->second.lastUsed > static_cast<std::uint64_t>(std::max(maxIdleFrames, 0))) {
      _bytes -= it->second.bytes;
      Release(it->second);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
  while (_bytes > byteBudget) {
    auto oldest = _entries.end();
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->second.lastUsed < frame && (oldest == _entries.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    // Only entries used in this frame remain, so the cache stays over budget rather than drop
    // them.
    if (oldest == _entries.end()) break;
    _bytes -= oldest->second.bytes;
    Release(oldest->second);
    _entries.erase(oldest);
  }
}

}  // namespace platform

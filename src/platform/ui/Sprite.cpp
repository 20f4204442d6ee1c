/*
 * Holds a sprite's pixels, which can be dropped and made again on demand, and converts sprite
 * references to and from JSON text. The pixel buffer is mutable, so the const accessors can refill
 * it through the _remake function.
 */
#include "platform/ui/Sprite.h"

#include <atomic>

#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"
#include "platform/ui/SpriteLibrary.h"

namespace platform {
namespace {
std::atomic<std::uint64_t> g_nextSerial{0};
}

// Negative sizes and borders become 0. The serial is incremented before use, so the first sprite
// gets 1.
Sprite::Sprite(std::string spriteName, int width, int height, std::vector<std::uint8_t> rgba, Vec4 border)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _rgba(std::move(rgba)),
      _border(glm::max(border, Vec4(0.f))),
      _serial(++g_nextSerial) {
  name = std::move(spriteName);
  // Forces exactly four bytes per pixel: a 2x2 sprite given 12 bytes gets a clear last pixel, and
  // surplus bytes are cut.
  _rgba.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
}

const std::vector<std::uint8_t>& Sprite::rgba() const {
  const std::size_t size = static_cast<std::size_t>(_width) * _height * 4;
  // A wrong size is the sign that the pixels were released.
  if (_rgba.size() != size) {
    if (_remake) _rgba = _remake();
    _rgba.resize(size, 0);  // a source gone bad since reads as clear
  }
  return _rgba;
}

void Sprite::ReleasePixels() const {
  // Swapping with an empty vector frees the memory, whereas clear() would keep the capacity.
  if (_remake) std::vector<std::uint8_t>().swap(_rgba);
}

Color Sprite::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear;
  const std::vector<std::uint8_t>& px = rgba();
  const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
  return Color{px[i] / 255.f, px[i + 1] / 255.f, px[i + 2] / 255.f, px[i + 3] / 255.f};
}

void FieldCodec<AssetRef<Sprite>>::FromJson(AssetRef<Sprite>& v, const Json& j, LoadContext& c) {
  if (j.is_null()) {
    v = AssetRef<Sprite>();
    return;
  }
  if (!j.is_string()) c.Fail("expected a sprite path text (\"Sprites/<Name>\") or null, got " + Excerpt(j));
  const std::string path = j.get<std::string>();
  Sprite* sprite = SpriteLibrary::Load(path);
  if (!sprite)
    c.Fail("sprite \"" + path + "\" is neither a generated sprite (" + SpriteLibrary::GeneratedNames() +
           ") nor a PNG under the content folder");
  v = AssetRef<Sprite>(sprite);
}

void FieldCodec<AssetRef<Sprite>>::ToJson(const AssetRef<Sprite>& v, Json& out, DumpContext&) {
  if (!v)
    out = nullptr;
  else if (!v->path().empty())
    out = v->path();
  else
    out = v->name;
}

}  // namespace platform

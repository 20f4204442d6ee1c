#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Object first: AssetRef.h names Object members without including it.
// clang-format off
#include "platform/scene/Object.h"
#include "platform/data/AssetRef.h"
// clang-format on
#include "platform/math/Math.h"

namespace platform {

// A picture the UI draws: RGBA pixels (straight alpha, rows from the top) and an optional
// 9-slice border in pixels (left, bottom, right, top) that Sliced images keep unscaled.
// One sprite pixel is one reference unit on a canvas. Sprites are immutable once made and
// live for the run; data names them by path, "Sprites/<Name>" (see SpriteLibrary).
class Sprite : public Object {
  PT_REFLECT(platform, Sprite)

 public:
  Sprite(std::string spriteName, int width, int height, std::vector<std::uint8_t> rgba, Vec4 border = Vec4(0.f));

  int width() const { return _width; }
  int height() const { return _height; }
  Vec2 size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  // The pixels; made again from the sprite's source after ReleasePixels().
  const std::vector<std::uint8_t>& rgba() const;
  // Lets go of the pixels once they are on the GPU, when the sprite can make them again (a
  // generated shape or a PNG of the content); sprites made by code keep theirs.
  void ReleasePixels() const;
  bool holdsPixels() const { return !_rgba.empty(); }
  Vec4 border() const { return _border; }
  bool hasBorder() const { return _border != Vec4(0.f); }
  // The path data uses for it ("Sprites/Coin"); empty for sprites made by code.
  const std::string& path() const { return _path; }
  // Unique for the process: keys GPU textures (an address could be reused).
  std::uint64_t serial() const { return _serial; }
  // The pixel at column x, row y from the top; clear outside.
  Color At(int x, int y) const;

 private:
  friend class SpriteLibrary;
  int _width;
  int _height;
  mutable std::vector<std::uint8_t> _rgba;
  std::function<std::vector<std::uint8_t>()> _remake;  // set by SpriteLibrary
  Vec4 _border;
  std::string _path;
  std::uint64_t _serial;
};

// Sprite fields are written as the sprite's path ("Sprites/RoundedRect") or null. The path is
// resolved through SpriteLibrary: a generated shape, or a PNG under content/Sprites.
template <>
struct FieldCodec<AssetRef<Sprite>> {
  static constexpr std::string_view kName = "sprite path";
  static void FromJson(AssetRef<Sprite>& v, const Json& j, LoadContext& c);
  static void ToJson(const AssetRef<Sprite>& v, Json& out, DumpContext&);
  static void Copy(AssetRef<Sprite>& d, const AssetRef<Sprite>& s, CopyContext&) { d = s; }
};

}  // namespace platform

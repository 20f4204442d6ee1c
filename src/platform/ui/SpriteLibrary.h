#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace platform {

// Where sprites come from, by path. "Sprites/<Name>" (the prefix may be left out) is, in order:
//   - a generated shape, drawn anti-aliased from distance functions on first use: RoundedRect
//     (9-sliced), Circle, Ring, Arrow (pointing up), Coin, Lock, Check, Cross, Gear, Star, Box,
//     Hand; white unless the shape has its own colours (Coin, Box), so Image.color tints them;
//   - a PNG at <content>/Sprites/<Name>.png.
// Sprites live for the run (they are immutable), so references to them never dangle.
class SpriteLibrary {
 public:
  static constexpr std::string_view kPrefix = "Sprites/";

  // Null when the path names neither a generated shape nor a readable PNG (a broken PNG is logged).
  static Sprite* Load(std::string_view path);
  // A generated shape by bare name ("Ring"), or null.
  static Sprite* Generated(std::string_view name);
  // "RoundedRect, Circle, ...", for error messages.
  static std::string GeneratedNames();
  // A sprite made by code, kept for the run. rgba: straight alpha, rows from the top.
  static Sprite* Create(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                        Vec4 border = Vec4(0.f));
};

// The generated shapes (SpriteShapes.cpp).
namespace sprite_shapes {
const std::vector<std::string_view>& Names();
// Null for an unknown name.
std::unique_ptr<Sprite> Make(std::string_view name);
}  // namespace sprite_shapes

}  // namespace platform

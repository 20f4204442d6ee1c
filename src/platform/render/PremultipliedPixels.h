#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Straight-alpha RGBA to premultiplied, in place (what the UI's blending expects).
inline void Premultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (int k = 0; k < 3; ++k) rgba[i + k] = static_cast<std::uint8_t>((rgba[i + k] * a + 127) / 255);
  }
}

}  // namespace platform

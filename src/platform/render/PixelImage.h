#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// 8-bit RGBA pixels, rows from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at column x, row y from the top, as a colour in 0..1.
  Color At(int x, int y) const;
};

// Writes a PNG through stb_image_write; false (and an error logged) when it cannot.
bool WritePng(const std::filesystem::path& path, const PixelImage& image);

}  // namespace platform

#pragma once
// Offscreen screenshots read back for pixel checks.
#include <cstdlib>
#include <filesystem>
#include <vector>

// The engine keeps its stb_image private; the test reads its PNGs with its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace app_test {

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Share of pixels in the reference-pixel box (1080x1920, origin bottom-left) close to `rgb`.
  double ShareNear(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 40) const {
    const double sx = width / 1080.0, sy = height / 1920.0;
    int hits = 0, total = 0;
    for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y) {
      for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
        const unsigned char* p = &rgba[4 * ((height - 1 - y) * width + x)];
        ++total;
        if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance)
          ++hits;
      }
    }
    return total ? static_cast<double>(hits) / total : 0.0;
  }
};

inline Png Load(const std::filesystem::path& file) {
  Png png;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &png.width, &png.height, &channels, 4);
  if (data) {
    png.rgba.assign(data, data + 4 * png.width * png.height);
    stbi_image_free(data);
  }
  return png;
}

}  // namespace app_test

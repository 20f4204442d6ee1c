/*
 * Reads single pixels of an RGBA image and saves it as a PNG; it also holds the stb_image_write
 * implementation, which a program may contain only once.
 */
#include "platform/render/PixelImage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/log/Log.h"

namespace platform {

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear;
  // Widened before multiplying, so large images do not overflow int. With width 4, pixel (1, 2)
  // starts at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return Color{rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

bool WritePng(const std::filesystem::path& path, const PixelImage& image) {
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error("Cannot write " + path.string() + ": the image is empty");
    return false;
  }
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error("Cannot write the screenshot " + path.string());
    return false;
  }
  return true;
}

}  // namespace platform

#include <array>

#include "platform/render/SystemFonts.h"

namespace platform {

// The page has no fontconfig: the build packs the DejaVu Sans faces into /fonts.
std::filesystem::path FindSystemFont(int style) {
  static constexpr std::array<const char*, 4> kFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                        "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  return std::filesystem::path("/fonts") / kFiles[static_cast<std::size_t>(style & 3)];
}

}  // namespace platform

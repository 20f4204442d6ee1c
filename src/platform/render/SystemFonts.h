#pragma once
#include <filesystem>

namespace platform {

// The font file fontconfig picks for the game's text face (DejaVu Sans, with Cyrillic) in `style`:
// 0 normal, 1 bold, 2 italic, 3 bold italic. When that family is missing fontconfig picks the
// closest installed one; empty when it knows no font at all.
std::filesystem::path FindSystemFont(int style);

}  // namespace platform

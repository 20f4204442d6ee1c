/*
 * Asks fontconfig for the installed font that best matches a family, weight, slant and language,
 * and returns the path of its file.
 */
#include "platform/render/SystemFonts.h"

#include <fontconfig/fontconfig.h>

namespace platform {

std::filesystem::path FindSystemFont(int style) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  // Bit 0 of the style selects bold and bit 1 italic, so 3 sets both.
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & 2) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ru"));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  // The pattern holds its own copy of the language set, so this one can go at once.
  FcLangSetDestroy(languages);
  // Null: the process's default configuration, loaded on first use.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  // Fills in what the pattern leaves open; fontconfig expects both substitutions before
  // FcFontMatch.
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::filesystem::path file;
  FcChar8* text = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch && text)
    file = reinterpret_cast<const char*>(text);
  // The string belongs to the match, so the path is copied out before this.
  if (match) FcPatternDestroy(match);
  return file;
}

}  // namespace platform

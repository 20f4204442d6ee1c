#pragma once
#include <string>
#include <string_view>

#include "platform/text/Localize.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

// A UI text in DejaVu Sans: UTF-8 (any script the font has, Russian included), drawn in its
// colour inside its RectTransform's rectangle. fontSize is in reference units (one reference
// pixel on a 1080x1920 canvas). Words wrap to the rectangle's width unless horizontalOverflow
// is Overflow; lines below the rectangle are dropped only when verticalOverflow is Truncate
// (the default here is Overflow, so a slightly short rectangle never hides its text). bestFit
// picks the largest size in [resizeTextMinSize, resizeTextMaxSize] that fits the rectangle.
// An outline of outlineWidth reference units (0: none) is drawn around the glyphs.
// A non-empty `key` shows the string table's text for that key instead of `text`.
class Text : public Graphic {
  PT_REFLECT(platform, Text)

 public:
  enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

  std::string text;
  std::string key;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool bestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  Color outlineColor{0.f, 0.f, 0.f, 0.5f};
  float outlineWidth = 0.f;

  // What is shown: the key's text in the current language, else `text`.
  const std::string& GetText() const { return key.empty() ? text : Localize(key); }
  // Shows `value` as it is (a key set before no longer applies).
  void SetText(std::string_view value) {
    text.assign(value);
    key.clear();
  }

  // Column of the anchor: 0 left, 1 centre, 2 right; row: 0 upper, 1 middle, 2 lower.
  int anchorColumn() const { return static_cast<int>(alignment) % 3; }
  int anchorRow() const { return static_cast<int>(alignment) / 3; }

  void Fields(FieldVisitor& v) override;
};

}  // namespace platform

#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

// A UI picture: its sprite (none: a plain rectangle of its colour) tinted by its colour, drawn
// over its RectTransform's rectangle. Enum numbers are the ones data stores.
//   Simple: the sprite stretched over the rectangle (or fitted when preserveAspect is set).
//   Sliced: 9-slice with the sprite's border kept at one reference unit per sprite pixel.
//   Tiled: drawn as Simple (the generated shapes are not meant for tiling).
//   Filled: only fillAmount (0..1) of it, cut by fillMethod from fillOrigin:
//     Horizontal origin: Left 0, Right 1.   Vertical origin: Bottom 0, Top 1.
//     Radial90 (a fan around a corner): BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3.
//     Radial180 (around the middle of an edge): Bottom 0, Left 1, Top 2, Right 3.
//     Radial360 (around the centre, starting from): Bottom 0, Right 1, Top 2, Left 3.
//   fillClockwise chooses the sweep direction of the radial fills.
// In data the type is the field "imageType" ("type" names the component).
class Image : public Graphic {
  PT_REFLECT(platform, Image)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
  enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

  AssetRef<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  // Read clamped to 0..1 when drawn; SetFillAmount clamps on write.
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool fillCenter = true;  // Sliced: draw the middle part
  bool preserveAspect = false;

  Sprite* GetSprite() const { return sprite.get(); }
  void SetSprite(Sprite* s) { sprite = AssetRef<Sprite>(s); }
  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
  // Sizes the rectangle to the sprite's pixels (one reference unit each).
  void SetNativeSize();

  void Fields(FieldVisitor& v) override;
};

}  // namespace platform

#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class RectTransform;

// The root of a user-interface tree. A screen-space canvas lays its RectTransform over the whole
// screen, in reference units: it is scaled so the reference resolution fits the screen, blending
// between matching the width (0) and the height (1) in log space as a component engine's canvas
// scaler does. World units under it are screen pixels. Canvases are drawn and hit-tested in
// sorting order, then hierarchy order.
//
// The canvas needs a RectTransform on its object (see UI::AddRect); without one it lays out
// nothing. A canvas under another canvas is nested: it inherits the root's scale and, unless
// overrideSorting is set, its sorting order.
class Canvas : public Behaviour {
  PT_REFLECT(platform, Canvas)

 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
  static constexpr Vec2 DefaultReferenceResolution{1080.f, 1920.f};

  // Screen-space camera canvases lay out like overlay ones; world-space canvases keep the
  // rectangle their data gives and are not hit by screen pointers.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  Vec2 referenceResolution = DefaultReferenceResolution;
  float matchWidthOrHeight = 0.5f;

  // 2^lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match); 1 for degenerate sizes.
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per reference unit, from the root canvas and the current screen size.
  float scaleFactor();
  // The sorting order hit tests and drawing use (nested canvases inherit unless overrideSorting).
  int effectiveSortingOrder();
  bool isScreenSpace();
  RectTransform* rectTransform() const;

  // Lays the canvas out over the current screen, then every element under it.
  void Refresh();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;
  // Root screen-space canvases set their own rectangle to cover the screen; false otherwise.
  bool DriveRect();
};

}  // namespace platform

/*
 * Fits a root screen-space canvas to the screen and finds which canvas decides scale, sorting
 * order and render mode for a nested one. Refresh hands over to the RectTransform's RefreshTree,
 * while DriveRect, open to RectTransform as a friend, writes the root's rectangle or returns false
 * and leaves it alone. Enabling registers the canvas with the EventSystem and disabling
 * unregisters it.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Canvas::Fields(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("sortingOrder", sortingOrder);
  v.Field("overrideSorting", overrideSorting);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  if (!(screen.x > 0.f && screen.y > 0.f && reference.x > 0.f && reference.y > 0.f)) return 1.f;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms lets opposite ratios cancel: twice the reference width and half its height
  // at match 0.5 give 1 and -1, so the scale is 1.
  return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(match)));
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform()->parent();
  return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // No early exit: the last canvas met is the outermost, and it wins.
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() {
  Canvas* root = rootCanvas();
  return ScaleFactorFor(Input::screenSize(), root->referenceResolution, root->matchWidthOrHeight);
}

int Canvas::effectiveSortingOrder() {
  for (Canvas* c = this; c;) {
    if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
    // The parent can't be null here, since isRootCanvas was false.
    c = c->transform()->parent()->gameObject()->GetComponentInParent<Canvas>();
  }
  return sortingOrder;
}

bool Canvas::isScreenSpace() { return rootCanvas()->renderMode != RenderMode::WorldSpace; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::DriveRect() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return false;
  const Vec2 screen = Input::screenSize();
  const float scale = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
  rt->_anchorMin = rt->_anchorMax = Vec2(0.f);
  rt->_pivot = Vec2(0.5f);
  // In reference units: a 2160x3840 screen at scale 2 gives 1080x1920, which the local scale below
  // turns back into pixels.
  rt->_sizeDelta = screen / scale;
  rt->SetRotation(QuatIdentity);
  const Transform* parent = rt->parent();
  const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.f);
  // Dividing by the parent's scale cancels it out of the canvas's world scale.
  rt->SetLocalScale(Vec3(scale) / parentScale);
  rt->SetPosition(Vec3(screen * 0.5f, 0.f));
  // Read back only after SetPosition, because the local position depends on the parent.
  rt->_anchoredPosition = Vec2(rt->localPosition());
  rt->_writtenLocal = rt->localPosition();
  rt->_layoutParent = rt->parent();
  rt->_laidOut = true;
  return true;
}

void Canvas::Refresh() {
  if (RectTransform* rt = rectTransform()) rt->RefreshTree();
}

void Canvas::OnEnable() {
  EventSystem::Of(Engine::Current()).RegisterCanvas(this);
  if (isRootCanvas()) Refresh();
}

void Canvas::OnDisable() {
  if (auto* events = Engine::Current().FindService<EventSystem>()) events->UnregisterCanvas(this);
}

}  // namespace platform

/*
 * Keeps a row of dots, one per page, with the current page's dot marked. The dots are not stored:
 * each operation gathers them anew from the active child objects, in child order, so a dot's index
 * is its page number. SetPageCount adds or removes dots at the end, and Refresh centres the row
 * and marks the current dot.
 */
#include "platform/ui/PageIndicator.h"

#include <string>

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Toggle.h"

namespace platform {

void PageIndicator::Fields(FieldVisitor& v) {
  v.Field("activeColor", activeColor);
  v.Field("inactiveColor", inactiveColor);
  v.Field("dotTemplate", dotTemplate);
  v.Field("dotSize", dotSize);
  v.Field("spacing", spacing);
}

void PageIndicator::Start() { Refresh(); }

void PageIndicator::CollectDots(std::vector<GameObject*>& out) const {
  out.clear();
  for (Transform* child : transform()->children()) {
    GameObject* go = child->gameObject();
    // Uses the object's own active flag, so the count stays the same while a parent is hidden.
    if (go->activeSelf() && !go->isDestroying()) out.push_back(go);
  }
}

int PageIndicator::pageCount() const {
  std::vector<GameObject*> dots;
  CollectDots(dots);
  return static_cast<int>(dots.size());
}

GameObject* PageIndicator::CreateDot(int index) {
  Engine& engine = Engine::Current();
  GameObject* dot = nullptr;
  if (GameObject* original = dotTemplate.Get()) {
    dot = engine.Instantiate(original, transform());
    // A copy that stayed inactive would not be counted as a dot.
    dot->SetActive(true);
  } else {
    dot = UI::CreateObject("Dot", transform());
    UI::AddRect(dot)->SetSizeDelta(dotSize);
    dot->AddComponent<Image>()->SetSprite(SpriteLibrary::Generated("Circle"));
  }
  dot->name = "Dot " + std::to_string(index);
  return dot;
}

void PageIndicator::SetPageCount(int count) {
  count = std::max(count, 0);
  std::vector<GameObject*> dots;
  CollectDots(dots);
  const int had = static_cast<int>(dots.size());
  for (int i = had; i < count; ++i) dots.push_back(CreateDot(i));
  for (int i = had - 1; i >= count; --i) Engine::Current().DestroyImmediate(dots[i]);
  if (had != count) Refresh();
}

void PageIndicator::SetCurrentPage(int page) {
  // Not clamped: -1, or 7 with five dots, marks no dot, and the value is kept for when dots are
  // added.
  _current = page;
  Refresh();
}

void PageIndicator::Arrange(const std::vector<GameObject*>& dots) {
  if (GetComponent<LayoutGroup>()) return;
  float total = 0.f;
  for (GameObject* dot : dots)
    if (auto* rt = dynamic_cast<RectTransform*>(dot->transform())) total += rt->rect().width;
  // The empty case is split off because size() - 1 would wrap around to a huge unsigned number.
  total += spacing * static_cast<float>(dots.empty() ? 0 : dots.size() - 1);
  // Three dots 10 wide with spacing 5 take 40, so the row starts at -20 and centred pivots land on
  // -15, 0 and 15.
  float x = -total * 0.5f;
  for (GameObject* dot : dots) {
    auto* rt = dynamic_cast<RectTransform*>(dot->transform());
    if (!rt) continue;
    const float w = rt->rect().width;
    if (rt->anchorMin() != Vec2(0.5f) || rt->anchorMax() != Vec2(0.5f)) {
      // Read before the anchors move, since the size delta is relative to them.
      const Vec2 size = rt->rect().size();
      rt->SetAnchors(Vec2(0.5f), Vec2(0.5f));
      rt->SetSizeDelta(size);
    }
    const Vec2 at(x + w * rt->pivot().x, 0.f);
    if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
    x += w + spacing;
  }
}

void PageIndicator::Refresh() {
  std::vector<GameObject*> dots;
  CollectDots(dots);
  Arrange(dots);
  // Switch the old dot off before the new one goes on, so a toggle group in between agrees.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < dots.size(); ++i) {
      const bool on = static_cast<int>(i) == _current;
      if (on != (pass == 1)) continue;
      // The two colours apply only to dots without a Toggle.
      if (auto* toggle = dots[i]->GetComponent<Toggle>())
        toggle->SetIsOnWithoutNotify(on);
      else if (auto* graphic = dots[i]->GetComponent<Graphic>())
        graphic->color = on ? activeColor : inactiveColor;
    }
  }
}

}  // namespace platform

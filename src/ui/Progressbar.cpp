/*
 * Scales a bar to the share of points reached, measured against the x scale read in Start.
 */
#include "ui/Progressbar.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace ui {

void Progressbar::Fields(platform::FieldVisitor& v) {
  v.Field("bar", bar);
  v.Field("barBg", barBg);
  v.Field("maxPoints", maxPoints);
  v.Field("curPoints", curPoints);
}

void Progressbar::Start() {
  if (platform::GameObject* b = bar.Get()) initBarScale = b->transform()->localScale();
}

void Progressbar::SetupProgressbar(float newMax, float newCurrent) {
  // A new value is shown even when the range stays the same.
  maxPoints = newMax;
  // -1 stands for full: a range of 50 with -1 stores 50 points.
  curPoints = newCurrent == -1.f ? newMax : newCurrent;
  UpdateProgressbar(curPoints);
}

void Progressbar::UpdateProgressbar(float points) {
  if (platform::GameObject* bg = barBg.Get(); bg && points > 0.f) bg->SetActive(true);
  if (maxPoints == 0.f) return;
  curPoints = points;
  if (platform::GameObject* b = bar.Get()) {
    if (points != 0.f && points != -1.f) b->SetActive(true);
    // With 25 points of 50 this gives 0.5, half the starting width. The zero range that would
    // divide by zero has already returned.
    float fraction = points * 100.f / maxPoints / 100.f;
    // Zero progress still draws a tenth of the starting width.
    if (fraction == 0.f) fraction = 0.1f;
    if (initBarScale.x * fraction > 0.f) {
      platform::Transform* t = b->transform();
      const platform::Vec3 scale = t->localScale();
      t->SetLocalScale(platform::Vec3(initBarScale.x * fraction, scale.y, scale.z));
    }
  }
}

}  // namespace ui

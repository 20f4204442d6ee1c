/*
 * Decides on each LateUpdate whether a marker lives, whether its icon shows and where it sits. A
 * lost owner ends the marker; a missing anchor or camera, or an owner that wants nothing, only
 * hides it. Otherwise EdgePosition turns the anchor's world position into canvas units inside the
 * screen limits, and the result is applied to the marker's rect.
 */
#include "world/hud/GuiMarker.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "utilities/SysUtils.h"
#include "world/hud/Gui.h"
#include "world/npc/NpcUnit.h"
#include "world/stages/LevelStage.h"

namespace world {

namespace {
// Points closer to the camera plane than this count as behind it.
constexpr float kMinDepth = 1e-3f;
constexpr float kDestroyDelay = 0.1f;
}  // namespace

void GuiMarker::SetOwner(NpcUnit* unit) {
  _owner = platform::Ref<NpcUnit>(unit);
  // The reference alone reads null both for a marker that never had an owner and for one whose
  // owner is gone; this flag tells them apart.
  _hasOwner = unit != nullptr;
}

void GuiMarker::Show() {
  if (platform::Transform* icon = currentIconTrans.Get()) icon->gameObject()->SetActive(true);
}

// Switches off the icon's object rather than destroying the marker, so a later LateUpdate can show
// it again.
void GuiMarker::Hide() {
  if (platform::Transform* icon = currentIconTrans.Get()) icon->gameObject()->SetActive(false);
}

void GuiMarker::HideAllIcons() {
  platform::Transform* holder = iconsHolder.Get();
  if (!holder) return;
  for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->gameObject()->SetActive(false);
}

void GuiMarker::DestroyMarker() {
  if (isDestroyed) return;
  Hide();
  // The object outlives this call by kDestroyDelay. The flag makes repeated calls return early and
  // stops LateUpdate from showing the icon again in the meantime.
  isDestroyed = true;
  platform::Engine::Current().Destroy(gameObject(), kDestroyDelay);
}

bool GuiMarker::OwnerWantsItems() const {
  NpcUnit* unit = _owner.Get();
  if (!unit) return true;  // a marker placed by hand follows its anchor alone
  if (!unit->gameObject()->activeInHierarchy()) return false;
  const LevelStage* stage = unit->currentLevelStage.Get();
  // A unit with no stage set passes this test; only a known, locked stage hides its marker.
  if (stage && !stage->isUnlocked) return false;
  const Quests::ReceiveQuest* quest = unit->GetCurrentReceiveQuest();
  return quest && !quest->isCompleted;
}

platform::Vec2 GuiMarker::EdgePosition(const platform::Camera& camera, platform::Vec3 world, float scale,
                                       platform::Vec2 margin, bool* onScreen) {
  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  // The scale is a divisor below, so zero or a negative value falls back to 1.
  if (scale <= 0.f) scale = 1.f;
  // Half the screen less the margin, in canvas units: width 1080, margin 20 and scale 2 give (540
  // - 20) / 2 = 260. The floor of 0 keeps the lower clamp bound from exceeding the upper one.
  const float limitX = std::max(0.f, static_cast<float>(platform::Screen::width() / 2) - margin.x) / scale;
  const float limitY = std::max(0.f, static_cast<float>(platform::Screen::height() / 2) - margin.y) / scale;

  const platform::Transform* eye = camera.transform();
  const platform::Vec3 local = glm::inverse(eye->rotation()) * (world - eye->position());
  // At depth 1 the view reaches tanHalf upwards and tanHalf * aspect sideways, so a point on its
  // border there maps to exactly half the screen size.
  const float tanHalf = camera.TanHalfFieldOfView();
  // The screen direction of the point, in canvas units per unit of depth.
  const platform::Vec2 direction(local.x / (tanHalf * camera.aspect()) * width * 0.5f / scale,
                                 local.y / tanHalf * height * 0.5f / scale);

  if (local.z <= kMinDepth) {
    // Behind the camera the projection would come out mirrored: push the point's own direction
    // out to the edge instead.
    if (onScreen) *onScreen = false;
    const float ax = std::fabs(direction.x);
    const float ay = std::fabs(direction.y);
    // A point straight behind the camera has no direction to push along, so it goes to the middle
    // of the bottom edge.
    if (ax < 1e-6f && ay < 1e-6f) return platform::Vec2(0.f, -limitY);
    // The smaller factor meets its limit first: direction (100, 50) with limits (260, 400) gives
    // min(2.6, 8) = 2.6 and lands on (260, 130). INFINITY takes a near-zero axis out of the
    // choice; the test above ensures that one axis remains.
    const float reach = std::min(ax > 1e-6f ? limitX / ax : INFINITY, ay > 1e-6f ? limitY / ay : INFINITY);
    return direction * reach;
  }

  platform::Vec2 p = direction / local.z;
  // Must be read before the clamp, after which each point would lie within the limits.
  if (onScreen) *onScreen = std::fabs(p.x) <= limitX && std::fabs(p.y) <= limitY;
  p.x = std::clamp(p.x, -limitX, limitX);
  p.y = std::clamp(p.y, -limitY, limitY);
  return p;
}

void GuiMarker::LateUpdate() {
  if (isDestroyed) {
    platform::Log::Debug("destroyed");
    return;
  }
  // Has to come before OwnerWantsItems, which takes a null owner for a marker placed by hand and
  // returns true.
  if (HasLostOwner()) {
    DestroyMarker();
    return;
  }
  const platform::Transform* anchor = anchorTrans.Get();
  const platform::Camera* camera = platform::Camera::main();
  if (!anchor || !camera || !OwnerWantsItems()) {
    Hide();
    return;
  }
  const platform::Vec2 margin(utilities::SysUtils::GetFloatValueProportionatelyTargetScreenWidth(horizontalLimitOffset),
                              utilities::SysUtils::GetFloatValueProportionatelyTargetScreenHeight(verticalLimitOffset));
  const Gui* gui = Gui::Instance();
  platform::Canvas* canvas = gui ? gui->canvas.Get() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  bool onScreen = false;
  const platform::Vec2 position = EdgePosition(*camera, anchor->position(), scale, margin, &onScreen);
  if (isShowOnlyOutOfScreen && onScreen) {
    Hide();
    return;
  }
  Show();
  if (platform::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(position);
}

void GuiMarker::Fields(platform::FieldVisitor& v) {
  v.Field("rectTransform", rectTransform);
  v.Field("iconsHolder", iconsHolder);
  v.Field("currentIconTrans", currentIconTrans);
  v.Field("procScaleChanger", procScaleChanger);
  v.Field("anchorTrans", anchorTrans);
  v.Field("horizontalLimitOffset", horizontalLimitOffset);
  v.Field("verticalLimitOffset", verticalLimitOffset);
  v.Field("isShowOnlyOutOfScreen", isShowOnlyOutOfScreen);
  v.Field("isDestroyed", isDestroyed);
}

}  // namespace world

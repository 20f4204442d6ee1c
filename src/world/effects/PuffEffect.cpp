/*
 * Plays a short burst by tweening the child transforms from rest poses recorded once. Play goes
 * through Clear, so each burst starts from those poses at zero scale, even when the last one was
 * cut short.
 */
#include "world/effects/PuffEffect.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace world {

void PuffEffect::Awake() { RecordParts(); }

void PuffEffect::RecordParts() {
  // Recording a second time would read the zero scales that Clear leaves behind, and the children
  // could never grow back.
  if (_recorded) return;
  _recorded = true;
  for (platform::Transform* child : transform()->children())
    _parts.push_back({platform::Ref<platform::Transform>(child), child->localPosition(), child->localScale()});
}

void PuffEffect::Clear() {
  RecordParts();
  for (const Part& part : _parts) {
    platform::Transform* t = part.transform.Get();
    if (!t) continue;
    // Running tweens go first, or they would keep writing over the pose set below.
    platform::Tween::KillAll(t);
    t->SetLocalPosition(part.position);
    t->SetLocalScale(platform::Vec3(0.f));
  }
  _playing = false;
}

void PuffEffect::Play() {
  Clear();
  gameObject()->SetActive(true);
  _playing = true;
  const platform::Ref<PuffEffect> self(this);
  // With the default 0.7 s, growing takes 0.245 s and shrinking the other 0.455 s, while the lift
  // spans both.
  const float grow = duration * 0.35f;
  bool any = false;
  for (const Part& part : _parts) {
    platform::Transform* t = part.transform.Get();
    if (!t) continue;
    any = true;
    platform::Tween::LocalMove(t, part.position + platform::Vec3(0.f, rise, 0.f), duration);
    platform::Tween::Scale(t, part.scale, grow)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([self, target = part.transform, shrink = duration - grow] {
          platform::Transform* shrinking = target.Get();
          if (!shrinking) return;
          platform::Tween::Scale(shrinking, platform::Vec3(0.f), shrink).OnComplete([self] {
            if (PuffEffect* effect = self.Get()) effect->_playing = false;
          });
        });
  }
  // With no child left there is no tween to end the burst, so it does not count as playing.
  _playing = any;
}

void PuffEffect::Fields(platform::FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("rise", rise);
}

}  // namespace world

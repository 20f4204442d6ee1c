/*
 * Sells a house to a player standing in the zone. While the house is locked, Update takes the
 * money in portions, each saved as it is paid, and opens the house once the cost is covered. A
 * bought house rises with its model scaled to nothing and pops up on arrival; one saved as bought
 * is put in place at Start without the show. Both ways end in PlaceHouse, which parents the house
 * to the zone and turns the collider off.
 */
#include "world/houses/HouseBuyZoneTrigger.h"

#include <algorithm>
#include <string>

#include "audio/SoundPlayer.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "world/stages/SaveManager.h"

namespace world {

void HouseBuyZoneTrigger::Start() {
  if (const platform::MeshRenderer* marking = zoneSpriteRenderer.Get()) initColor = marking->color;
  startReceiveMoneyTimer = utilities::Timer(startReceiveMoneyTime);
  receiveMoneyTimer = utilities::Timer(receiveMoneyTime);
  const SaveManager* saves = SaveManager::Instance();
  House* house = houseToUnlock.Get();
  if (!house) platform::Log::Warning(DescribeForLog() + ": houseToUnlock is not set; nothing is for sale here");
  if (!saves || !house) return;
  // Payments from an earlier run count on, with the cost, or 0 if that is negative, passed as the
  // limit.
  receivedMoneyCount = saves->GetHouseReceivedMoney(house->gameObject(), std::max<std::int64_t>(unlockCost, 0));
  if (saves->GetIsHouseUnlocked(house->gameObject())) UnlockConnectedHouseImmediate();
}

void HouseBuyZoneTrigger::Update() {
  House* house = houseToUnlock.Get();
  if (!house) return;
  if (!house->GetIsLocked()) {
    if (platform::Transform* visual = zoneVisualTrans.Get(); visual && visual->gameObject()->activeSelf())
      visual->gameObject()->SetActive(false);
    if (platform::Text* label = moneyLabel.Get(); label && !label->text.empty()) label->SetText("");
    // The remaining sum shown is never negative, so -1 matches none and forces the label to be
    // written again if the house is locked later.
    _shownRemaining = -1;
    return;
  }
  // PlaceHouse turns the collider off, so a house that is locked again needs it back on.
  if (platform::Collider* collider = zoneCollider.Get(); collider && !collider->enabled()) collider->SetEnabled(true);
  if (platform::Transform* visual = zoneVisualTrans.Get(); visual && !visual->gameObject()->activeSelf())
    visual->gameObject()->SetActive(true);
  ShowRemaining();

  if (isPlayerInside) {
    if (platform::MeshRenderer* marking = zoneSpriteRenderer.Get()) marking->SetColor(activeColor);
    startReceiveMoneyTimer.Update(platform::Time::deltaTime());
    // These early returns skip the Reload at the end, which would otherwise restart the payment
    // timer every frame.
    if (!startReceiveMoneyTimer.IsFinish()) return;
    receiveMoneyTimer.Update(platform::Time::deltaTime());
    if (!receiveMoneyTimer.IsFinish()) return;
    TrySendMoney();
    // With a cost of 0 no money is taken, yet 0 >= 0 holds and the house opens once both timers
    // have run out.
    if (receivedMoneyCount >= unlockCost) UnlockConnectedHouse();
  } else {
    if (platform::MeshRenderer* marking = zoneSpriteRenderer.Get()) marking->SetColor(initColor);
    // Leaving the zone brings the starting delay back. It is not reloaded while the player stays,
    // so later payments wait only for receiveMoneyTimer.
    startReceiveMoneyTimer.Reload();
  }
  receiveMoneyTimer.Reload();
}

void HouseBuyZoneTrigger::ShowRemaining() {
  const std::int64_t remaining = std::max<std::int64_t>(RemainingCost(), 0);
  platform::Text* label = moneyLabel.Get();
  if (!label || remaining == _shownRemaining) return;
  _shownRemaining = remaining;
  label->SetText(std::to_string(remaining));
}

void HouseBuyZoneTrigger::TrySendMoney() {
  meta::Currency* currency = playerCurrency.get();
  if (!currency) return;
  const std::int64_t balance = currency->Count();
  // The smallest of portion, remaining cost and balance: a portion of 10 with 4 still to pay and a
  // balance of 7 takes 4. A result of 0 or less ends the call with no save and no sound.
  const std::int64_t taken = std::min({moneyForReceiveCount, RemainingCost(), balance});
  if (taken <= 0) return;
  currency->SetCount(balance - taken);
  receivedMoneyCount += taken;
  if (SaveManager* saves = SaveManager::Instance(); saves && houseToUnlock)
    saves->SaveHouseReceivedMoney(houseToUnlock->gameObject(), receivedMoneyCount);
  audio::SoundPlayer::PlaySoundFx(kPaymentSound);
}

void HouseBuyZoneTrigger::UnlockConnectedHouse() {
  House* house = houseToUnlock.Get();
  if (!house || !house->GetIsLocked()) return;
  house->transform()->SetParent(transform(), true);
  if (platform::Transform* model = house->houseModelTrans.Get()) {
    // The scale must be read before it is zeroed, since Pop grows the model back to it.
    _modelScale = model->localScale();
    model->SetLocalScale(platform::Vec3(0.f));
  }
  const platform::Ref<HouseBuyZoneTrigger> self(this);
  // The zero vector sends the house to its own initPosition; Pop runs when it gets there and moves
  // it to the zone's origin.
  house->Unlock(
      [self] {
        if (HouseBuyZoneTrigger* zone = self.Get()) zone->Pop();
      },
      platform::Vec3(0.f), false);
  // Saving before Unlock would make the house take its residents' payment as already made. This
  // save and onBought do not wait for a rise to end.
  if (SaveManager* saves = SaveManager::Instance()) saves->SaveUnlockedHouse(house->gameObject());
  onBought.Invoke();
}

void HouseBuyZoneTrigger::PlaceHouse() {
  if (House* house = houseToUnlock.Get()) {
    house->transform()->SetParent(transform(), true);
    house->transform()->SetLocalPosition(platform::Vec3(0.f));
  }
  if (platform::Collider* collider = zoneCollider.Get()) collider->SetEnabled(false);
}

// Up a little taller, then wider, then back to its own scale; the smoke hides the landing.
void HouseBuyZoneTrigger::Pop() {
  PlaceHouse();
  audio::SoundPlayer::PlaySoundFx(kBoughtSound);
  House* house = houseToUnlock.Get();
  platform::Transform* model = house ? house->houseModelTrans.Get() : nullptr;
  if (!model) return;
  const platform::Ref<HouseBuyZoneTrigger> self(this);
  const platform::Ref<platform::Transform> target(model);
  // The scale and the step time are copied into the callbacks, so all three stages work from the
  // same values. They last one step, one step and half a step: 0.5 s in all for a step of 0.2 s.
  const platform::Vec3 s = _modelScale;
  const float step = houseAppearStepDuration;
  platform::Tween::Scale(model, s * houseAppearStep1Coef, step).OnComplete([self, target, s, step] {
    HouseBuyZoneTrigger* zone = self.Get();
    platform::Transform* t = target.Get();
    if (!zone || !t) return;
    platform::Tween::Scale(t, s * zone->houseAppearStep2Coef, step).OnComplete([self, target, s, step] {
      platform::Transform* t2 = target.Get();
      if (!t2) return;
      platform::Tween::Scale(t2, s, step * 0.5f).OnComplete([self, target] {
        if (HouseBuyZoneTrigger* z = self.Get()) {
          if (PuffEffect* smoke = z->smokeFx.Get()) {
            // Clear comes first in case an earlier puff is still under way.
            smoke->Clear();
            smoke->Play();
          }
        }
        if (platform::Transform* t3 = target.Get()) platform::Tween::KillAll(t3);
      });
    });
  });
}

void HouseBuyZoneTrigger::UnlockConnectedHouseImmediate() {
  House* house = houseToUnlock.Get();
  if (!house) return;
  const platform::Ref<HouseBuyZoneTrigger> self(this);
  // Ignoring the animation leaves the house where it is and runs the callback at once, so
  // PlaceHouse does the positioning. Called from Start for a house saved as unlocked, this pays no
  // residents.
  house->Unlock(
      [self] {
        if (HouseBuyZoneTrigger* zone = self.Get()) zone->PlaceHouse();
      },
      platform::Vec3(0.f), true);
}

bool HouseBuyZoneTrigger::IsPlayer(const platform::Collider* other) {
  if (!other) return false;
  if (other->gameObject()->CompareTag(kPlayerTag)) return true;
  // The collider may sit on an untagged child of the player, so the object carrying its rigidbody
  // is tested too.
  const platform::Rigidbody* body = other->attachedRigidbody();
  return body && body->gameObject()->CompareTag(kPlayerTag);
}

void HouseBuyZoneTrigger::OnTriggerEnter(platform::Collider* other) {
  if (IsPlayer(other)) isPlayerInside = true;
}

void HouseBuyZoneTrigger::OnTriggerExit(platform::Collider* other) {
  if (IsPlayer(other)) isPlayerInside = false;
}

void HouseBuyZoneTrigger::Fields(platform::FieldVisitor& v) {
  v.Field("playerCurrency", playerCurrency);
  v.Field("houseToUnlock", houseToUnlock);
  v.Field("onBought", onBought);
  v.Field("moneyLabel", moneyLabel);
  v.Field("zoneVisualTrans", zoneVisualTrans);
  v.Field("zoneCollider", zoneCollider);
  v.Field("zoneSpriteRenderer", zoneSpriteRenderer);
  v.FieldNotNegative("unlockCost", unlockCost);
  // Start replaces this value with the saved one when both a SaveManager and a house are there.
  v.Field("receivedMoneyCount", receivedMoneyCount);
  v.FieldNotNegative("receiveMoneyTime", receiveMoneyTime);
  v.FieldNotNegative("moneyForReceiveCount", moneyForReceiveCount);
  v.FieldNotNegative("startReceiveMoneyTime", startReceiveMoneyTime);
  v.Field("startReceiveMoneyTimer", startReceiveMoneyTimer);
  v.Field("receiveMoneyTimer", receiveMoneyTimer);
  v.Field("isPlayerInside", isPlayerInside);
  v.Field("isHouseUnlocked", isHouseUnlocked);
  v.Field("initColor", initColor);
  v.Field("activeColor", activeColor);
  v.Field("smokeFx", smokeFx);
  v.Field("houseAppearStepDuration", houseAppearStepDuration);
  v.Field("houseAppearStep1Coef", houseAppearStep1Coef);
  v.Field("houseAppearStep2Coef", houseAppearStep2Coef);
}

}  // namespace world

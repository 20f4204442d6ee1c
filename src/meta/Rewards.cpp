/*
 * Carries out the rewards that need more than their headers: a chest passes the call on to its
 * members, the skin rewards go through SkinsManager's static state, and the custom event goes to
 * EventManager by name.
 */
#include "foundation/events/EventManager.h"
#include "meta/ChestReward.h"
#include "meta/CurrencyReward.h"
#include "meta/CustomEventReward.h"
#include "meta/NextSkinLevelProgressReward.h"
#include "meta/UnlockSkin.h"
#include "meta/VoidEventReward.h"
#include "meta/skins/SkinsManager.h"
#include "platform/data/TypeRegistry.h"

namespace meta {

void ChestReward::TakeReward() {
  for (auto& reward : Rewards) {
    IReward* r = reward.get();
    if (!r) continue;
    // The lock is read just before each member is taken, so an earlier member can affect whether a
    // later one is skipped.
    if (auto* unlockable = dynamic_cast<IUnlockableReward*>(r); unlockable && unlockable->IsLocked()) continue;
    r->TakeReward();
  }
}

void UnlockSkin::TakeReward() { SkinsManager::OpenSkin(SkinsManager::IndexOf(skinData.get())); }
bool UnlockSkin::IsLocked() const { return SkinsManager::IsSkinOpen(SkinsManager::IndexOf(skinData.get())); }

void NextSkinLevelProgressReward::TakeReward() {
  const SkinsConfig* config = SkinsManager::Config();
  // Without a configuration the step is 0 and the current progress is written back.
  const float step = config ? config->UnlockSkinForCompleteLevelPercent : 0.f;
  SkinsManager::SetNextSkinProgress(SkinsManager::NextSkinProgress() + step);
}

void CustomEventReward::TakeReward() { foundation::EventManager::Invoke(_eventName); }

}  // namespace meta

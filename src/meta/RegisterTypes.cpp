/*
 * Enters the folder's types into the given registry and binds some of their methods under string
 * names. RegisterTypes works through its groups in one pass and ends with
 * RegisterTrackingAndQuestTypes, which also hands two named start-up hooks to the static
 * StartupHooks. A bound name is a plain string next to a member pointer, so renaming a method in
 * code leaves the bound name as it was. ResetTrackingAndQuestStatics stands apart from
 * registration and clears static state of two classes.
 */
#include "meta/RegisterTypes.h"

#include "meta/ChestReward.h"
#include "meta/Currency.h"
#include "meta/CurrencyPrice.h"
#include "meta/CurrencyReward.h"
#include "meta/CustomEventReward.h"
#include "meta/Free.h"
#include "meta/GameProgressionPrice.h"
#include "meta/InGameEarnedCurrency.h"
#include "meta/LimitedCurrency.h"
#include "meta/MonoProduct.h"
#include "meta/MultiplePrice.h"
#include "meta/NextSkinLevelProgressReward.h"
#include "meta/RuntimeCurrency.h"
#include "meta/UnlockSkin.h"
#include "meta/VoidEventReward.h"
#include "meta/daily/StickyFactorConfig.h"
#include "meta/quests/CompleteTypes.h"
#include "meta/quests/LifeTimes.h"
#include "meta/quests/Quest.h"
#include "meta/quests/QuestManager.h"
#include "meta/quests/QuestsConfig.h"
#include "meta/quests/QuestsUpdater.h"
#include "meta/shop/CurrencyProgressPresenter.h"
#include "meta/shop/ISelected.h"
#include "meta/shop/MultiplyShopItem.h"
#include "meta/shop/ShopCategoryPresenter.h"
#include "meta/shop/ShopConfig.h"
#include "meta/shop/ShopItem.h"
#include "meta/shop/ShopItemDisplay.h"
#include "meta/shop/ShopView.h"
#include "meta/shop/SimpleCurrencyPresenter.h"
#include "meta/skins/PlayerSkins.h"
#include "meta/skins/SkinData.h"
#include "meta/skins/SkinVariant.h"
#include "meta/skins/SkinsConfig.h"
#include "meta/skins/UnlockableVisualData.h"
#include "meta/skins/VisualChangeHandler.h"
#include "meta/skins/VisualData.h"
#include "meta/skins/VisualTheme.h"
#include "meta/skins/VisualVariant.h"
#include "meta/tracking/CurrencyTracker.h"
#include "meta/tracking/StatisticRaisers.h"
#include "meta/tracking/TrackVariableVisual.h"
#include "meta/tracking/VariableTracker.h"
#include "meta/unlocks/Lockers.h"
#include "meta/unlocks/MonoUnlock.h"
#include "meta/unlocks/UnlockConditions.h"
#include "meta/unlocks/UnlockableItem.h"
#include "meta/views/CurrencyCounterPresenter.h"
#include "meta/views/CurrencyProgressPresenter.h"
#include "meta/views/IconCurrencyView.h"
#include "platform/app/Application.h"
#include "platform/data/TypeRegistry.h"

namespace meta {

void RegisterTypes(platform::TypeRegistry& registry) {
  // meta
  registry.Add<Currency>();
  registry.Add<LimitedCurrency>();
  // Buy() can be bound on its own because it checks the price and Product.CanBuy() itself and does
  // nothing when either fails. CanBuy(), which raises the CanBuy and CannotBuy lists, is not bound
  // here.
  registry.Add<MonoProduct>().Method("Buy", &MonoProduct::Buy);
  registry.Add<CurrencyPrice>();
  registry.Add<Free>();
  // Its Buy() is empty: victories are a threshold and are not spent, so the same wins can satisfy
  // several prices.
  registry.Add<GameProgressionPrice>();
  // The members are typed prices themselves, so a list can hold the other price kinds registered
  // here and further lists.
  registry.Add<MultiplePrice>();
  registry.Add<CurrencyReward>();
  registry.Add<ChestReward>();
  registry.Add<UnlockSkin>();
  registry.Add<NextSkinLevelProgressReward>();
  registry.Add<CustomEventReward>();
  registry.Add<VoidEventReward>();
  // Declared in VoidEventReward.h beside VoidEventReward, hence no include of its own.
  registry.Add<IntEventReward>();
  // Declares no Fields of its own, so its records carry the same fields as Currency; the running
  // count is not among them.
  registry.Add<RuntimeCurrency>();

  // Unlocks.
  registry.Add<MonoUnlock>()
      .Method("TryUnlock", &MonoUnlock::TryUnlock)
      .Method("TryLock", &MonoUnlock::TryLock)
      .Method("ForceUnlock", &MonoUnlock::ForceUnlock);
  registry.Add<PersistentUnlock>()
      .Method("TryUnlock", &PersistentUnlock::TryUnlock)
      .Method("TryLock", &PersistentUnlock::TryLock);
  registry.Add<CustomEventLocker>();
  registry.Add<GameEventsLocker>();
  registry.Add<SavedCounterCondition>();
  registry.Add<UnlockableItem>();
  registry.Add<UnlockConfig>();
  registry.Add<InGameEarnedCurrency>();

  // meta/shop
  registry.Add<shop::SimpleCurrencyPresenter>();
  // A different class from the CurrencyProgressPresenter registered under meta/views. This one
  // lives in namespace shop, so each needs its own registration and its own method bindings.
  registry.Add<shop::CurrencyProgressPresenter>()
      .Method("Show", &shop::CurrencyProgressPresenter::Show)
      .Method("Hide", &shop::CurrencyProgressPresenter::Hide)
      .Method("OnGameStarted", &shop::CurrencyProgressPresenter::OnGameStarted);
  registry.Add<shop::ShopItem>();
  // The daily calendar's Rewards field refers to an asset of this type, whose products are the
  // days.
  registry.Add<shop::MultiplyShopItem>();
  registry.Add<shop::SkinSelect>();
  registry.Add<shop::ShopConfig>();
  registry.Add<shop::ShopView>()
      .Method("Show", &shop::ShopView::Show)
      .Method("Close", &shop::ShopView::Close)
      .Method("Disable", &shop::ShopView::Disable)
      .Method("UpdateCategories", &shop::ShopView::UpdateCategories);
  registry.Add<shop::UpgradeCategoryPresenter>()
      .Method("Clear", &shop::UpgradeCategoryPresenter::Clear)
      .Method("UpdateItemsInfo", &shop::UpgradeCategoryPresenter::UpdateItemsInfo);
  // The cast names the void signature without arguments, which selects that form of UpdateInfo
  // where the name is overloaded.
  registry.Add<shop::ShopItemDisplay>()
      .Method("TryBuy", &shop::ShopItemDisplay::TryBuy)
      .Method("UpdateInfo", static_cast<void (shop::ShopItemDisplay::*)()>(&shop::ShopItemDisplay::UpdateInfo));
  registry.Add<shop::UpgradeableShopItemDisplay>()
      .Method("TryBuy", &shop::UpgradeableShopItemDisplay::TryBuy)
      .Method("UpdateInfo",
              static_cast<void (shop::UpgradeableShopItemDisplay::*)()>(&shop::UpgradeableShopItemDisplay::UpdateInfo));

  // meta/skins
  registry.Add<SkinData>();
  registry.Add<SkinsConfig>();
  registry.Add<SkinVariant>();
  registry.Add<VisualVariant>();
  registry.Add<VisualTheme>();
  registry.Add<PlayerSkins>()
      .Method("NextSkin", &PlayerSkins::NextSkin)
      .Method("PreviousSkin", &PlayerSkins::PreviousSkin)
      .Method("UpdateSelected", &PlayerSkins::UpdateSelected);
  registry.Add<UnlockableVisualData>();
  registry.Add<VisualChangeHandler>();

  // meta/daily
  registry.Add<daily::StickyFactorConfig>();

  // meta/views
  registry.Add<IconCurrencyView>();
  registry.Add<CurrencyCounterPresenter>();
  registry.Add<CurrencyProgressPresenter>()
      .Method("Show", &CurrencyProgressPresenter::Show)
      .Method("Hide", &CurrencyProgressPresenter::Hide)
      .Method("OnGameStarted", &CurrencyProgressPresenter::OnGameStarted);

  // Makes one call to RegisterTypes cover the whole folder. Calling both functions on one registry
  // would add the tracking and quest types, and their hooks, twice.
  RegisterTrackingAndQuestTypes(registry);
}

void RegisterTrackingAndQuestTypes(platform::TypeRegistry& registry) {
  // The functions are passed as pointers and do not run here. The hooks do not go into the
  // registry argument, so filling a second registry registers them again.
  platform::StartupHooks::Register("VariableTracker.ConnectLevelTracking", &VariableTracker::ConnectLevelTracking);
  platform::StartupHooks::Register("QuestsUpdater.CreateUpdater", &QuestsUpdater::CreateUpdater);

  // meta/tracking
  registry.Add<CurrencyTracker>();
  registry.Add<StatisticCounter>().Method("Raise", &StatisticCounter::Raise).Method("Set", &StatisticCounter::Set);
  registry.Add<StatisticEventCounter>();
  registry.Add<TrackVariableVisual>();

  // meta/quests
  registry.Add<Quest>();
  registry.Add<QuestsConfig>();
  registry.Add<QuestsUpdater>();
  // GetScore counts what was gained since the quest was given, MaxScore looks at the best value.
  // With a target of 10 and an added total that went from 5 to 11, GetScore's progress is 6 / 10 =
  // 0.6.
  registry.Add<GetScore>();
  registry.Add<MaxScore>();
  registry.Add<Infinity>();
  registry.Add<RealTime>();
  registry.Add<InGameTime>();
}

// DailyReward keeps static state too, but it has its own ResetStatics, which is not called here.
void ResetTrackingAndQuestStatics() {
  QuestManager::ResetStatics();
  VariableTracker::ResetStatics();
}

}  // namespace meta

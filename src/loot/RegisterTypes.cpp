/*
 * Adds the loot classes to the type registry, so that data can refer to them by type name and to
 * chosen methods by string. It runs as one flat pass that keeps no state of its own; everything
 * goes into the registry passed in. StorageElementRecipient is abstract and has no entry, while
 * its three concrete rules do. The strings given to Method are independent of the C++ names, so
 * renaming a function leaves its string, and whatever data uses it, unchanged.
 */
#include "loot/RegisterTypes.h"

#include "loot/DestroyableWithParticles.h"
#include "loot/EntityPhysics.h"
#include "loot/FloatValueStorage.h"
#include "loot/FullStackSign.h"
#include "loot/Hand.h"
#include "loot/IntervalLootSender.h"
#include "loot/IntervalSpawnPresenter.h"
#include "loot/Item.h"
#include "loot/ItemInfo.h"
#include "loot/ItemSpawnInstructor.h"
#include "loot/ItemStorageSpawnPointProvider.h"
#include "loot/ItemsConfig.h"
#include "loot/Loot.h"
#include "loot/LootCollectTrigger.h"
#include "loot/LootCollector.h"
#include "loot/LootConstructionPresenter.h"
#include "loot/LootDropReceiver.h"
#include "loot/LootDropTrigger.h"
#include "loot/LootDropper.h"
#include "loot/LootLossPresenter.h"
#include "loot/LootSalePresenter.h"
#include "loot/LootSaller.h"
#include "loot/LootSender.h"
#include "loot/LootStorage.h"
#include "loot/LootTrashPresenter.h"
#include "loot/LootTrigger.h"
#include "loot/MoveToTransform.h"
#include "loot/Pallet.h"
#include "loot/PalletPresenter.h"
#include "loot/PickapableItemCollisionsHandler.h"
#include "loot/PickapableItemVisualHandler.h"
#include "loot/PlayerHands.h"
#include "loot/PlayerInfo.h"
#include "loot/RendererView.h"
#include "loot/StartArea.h"
#include "loot/StorageElementRecipient.h"
#include "loot/TrashBin.h"
#include "loot/Tray.h"
#include "loot/currency/AutoCollectCurrency.h"
#include "loot/currency/CanvasAnimator.h"
#include "loot/currency/CollectableCurrency.h"
#include "loot/currency/CurrencyCollector.h"
#include "loot/currency/CurrencyPayout.h"
#include "loot/currency/Emitters.h"
#include "platform/data/TypeRegistry.h"

namespace loot {

// Add returns an entry on which Method calls chain, so a type's methods have to follow its own
// Add.
void RegisterTypes(platform::TypeRegistry& registry) {
  // loot
  registry.Add<DestroyableWithParticles>().Method("DestroyWithParticles",
                                                  &DestroyableWithParticles::DestroyWithParticles);
  registry.Add<EntityPhysics>();
  registry.Add<FloatValueStorage>();
  registry.Add<Hand>();
  registry.Add<IntervalLootSender>();
  registry.Add<IntervalSpawnPresenter>();
  registry.Add<Item>();
  registry.Add<ItemSpawnInstructor>()
      .Method("OnItemCollected", &ItemSpawnInstructor::OnItemCollected)
      .Method("StartProducing", &ItemSpawnInstructor::StartProducing)
      .Method("StopProducing", &ItemSpawnInstructor::StopProducing);
  registry.Add<ItemStorageSpawnPointProvider>();
  registry.Add<ItemsConfig>();
  registry.Add<Loot>();
  registry.Add<LootCollectTrigger>();
  registry.Add<LootCollector>();
  registry.Add<LootConstructionPresenter>();
  registry.Add<LootDropReceiver>()
      .Method("CancelAllRequests", &LootDropReceiver::CancelAllRequests)
      .Method("ClearRequests", &LootDropReceiver::ClearRequests);
  // TrashBin also calls SetIsBlocked directly, so a change to its signature affects both that code
  // and this named entry.
  registry.Add<LootDropTrigger>().Method("SetIsBlocked", &LootDropTrigger::SetIsBlocked);
  registry.Add<LootDropper>();
  registry.Add<LootLossPresenter>();
  registry.Add<LootSalePresenter>();
  registry.Add<LootSaller>().Method("SaleAll", &LootSaller::SaleAll).Method("Sale", &LootSaller::Sale);
  registry.Add<LootSender>();
  registry.Add<LootStorage>();
  registry.Add<LootTrashPresenter>();
  registry.Add<LootTrigger>();
  registry.Add<MoveToTransform>();
  registry.Add<Pallet>().Method("Unlock", &Pallet::Unlock);
  registry.Add<PalletPresenter>().Method("UpdateCounter", &PalletPresenter::UpdateCounter);
  registry.Add<StartArea>();
  // The method takes a bool, so a call by name has to supply one: true arms the destruction on
  // ground contact, false disarms it.
  registry.Add<PickapableItemCollisionsHandler>().Method("SetAutodestroyOnGround",
                                                         &PickapableItemCollisionsHandler::SetAutodestroyOnGround);
  registry.Add<PickapableItemVisualHandler>();
  registry.Add<ItemInfo>();
  registry.Add<PlayerHands>();
  registry.Add<FullStackSign>();
  // This registers the class only; PlayerInfo::Instance() stays empty until a PlayerInfo runs
  // Awake.
  registry.Add<PlayerInfo>();
  registry.Add<RendererView>();
  // Declared in RendererView.h beside RendererView, hence no include of its own.
  registry.Add<MultiRendererView>();
  // The three recipients are reflected values rather than scene components. Data picks one by its
  // type name, so renaming a class here also means changing the data that names it.
  registry.Add<RecipientTopElement>();
  registry.Add<RecipientBottomElement>();
  registry.Add<RecipientRandomElement>();
  registry.Add<TrashBin>();
  registry.Add<Tray>();

  // loot/currency
  registry.Add<CanvasAnimator>();
  registry.Add<CollectableCurrency>()
      .Method("StartTakeAnimation", &CollectableCurrency::StartTakeAnimation)
      .Method("Sale", &CollectableCurrency::Sale);
  registry.Add<CurrencyPayout>();
  registry.Add<CurrencyCollector>();
  registry.Add<AutoCollectCurrency>();
  // Both emitters come from Emitters.h and use the string "Emit"; each string belongs to the type
  // it is chained to.
  registry.Add<TemplateEmitter>().Method("Emit", &TemplateEmitter::Emit);
  registry.Add<SpreadEmitter>().Method("Emit", &SpreadEmitter::Emit);
}

}  // namespace loot

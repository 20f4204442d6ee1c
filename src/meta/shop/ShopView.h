#pragma once
#include <cstdint>
#include <vector>

#include "meta/Currency.h"
#include "meta/shop/ShopCategoryPresenter.h"
#include "meta/shop/ShopConfig.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "utilities/RootProvider.h"

namespace meta::shop {

// The upgrade shop panel. When created it fills one presenter per category of the shop
// configuration (_config, else Configs/ShopConfig), in order; categories beyond the presenters
// are left out with a warning. Show refreshes every item and shows the panel; while it is shown,
// a change of a currency the items are priced in refreshes them too.
class ShopView : public platform::Behaviour {
  PT_REFLECT(meta, ShopView)

 public:
  static ShopView* Instance() { return _instance.Get(); }

  // Nothing when shown already; otherwise refreshes every category and shows the panel.
  void Show();
  // Hides the panel when it is shown.
  void Close();
  // The click sound only.
  void Disable();
  void UpdateCategories();
  bool IsShown() const;

  const std::vector<platform::Ref<UpgradeCategoryPresenter>>& categories() const { return _categories; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

  static void ResetStatics() { _instance.Reset(); }

 private:
  void ListenToPrices(const std::vector<MultiplyShopItem*>& items);
  void OnCurrencyChanged(std::int64_t);

  std::vector<platform::Ref<UpgradeCategoryPresenter>> _categories;
  platform::Poly<utilities::RootProvider> _root;
  platform::AssetRef<ShopConfig> _config;
  std::vector<platform::AssetRef<Currency>> _listened;
  static platform::Ref<ShopView> _instance;
};

}  // namespace meta::shop

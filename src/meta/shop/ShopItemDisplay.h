#pragma once
#include "meta/shop/MultiplyShopItem.h"
#include "meta/shop/ShopItem.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "utilities/RootProvider.h"
#include "utilities/views/FloatView.h"

namespace meta::shop {

class BaseShopCategoryPresenter;

// Raised each time a display works out its item's state (on every refresh and every enable).
struct ShopItemDisplayEvents {
  platform::CallbackList<> onLock;
  platform::CallbackList<> onUnlock;
  platform::CallbackList<> onCantBuy;

  void Fields(platform::FieldVisitor& v) {
    v.Field("onLock", onLock);
    v.Field("onUnlock", onUnlock);
    v.Field("onCantBuy", onCantBuy);
  }
};

// The parts of a display that show an item; any may be left unset.
struct ShopItemGraphics {
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Image> background;
  platform::Ref<platform::Text> price;
  platform::Ref<platform::Text> name;
  platform::Ref<platform::Text> description;

  void Fields(platform::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("background", background);
    v.Field("price", price);
    v.Field("name", name);
    v.Field("description", description);
  }
  // Icon, background colour and name from the item's look.
  void ShowLook(const ProductVisualInfo& info) const;
  // The price's count as decimal text, or empty without a price.
  void ShowPrice(const IProduct* product) const;
};

// One item in a shop list. Its buy button is bound to TryBuy in data.
class BaseShopItemDisplay : public platform::Behaviour {
 public:
  platform::CallbackList<> onBuy;

  virtual ShopItemBase* InternalData() const = 0;
  BaseShopCategoryPresenter* Parent() const { return _parent.Get(); }
  void SetParent(BaseShopCategoryPresenter* presenter);

  // Takes the item (of the display's own kind; another kind leaves it empty) and shows it.
  virtual void InitInternal(ShopItemBase* item) = 0;
  // Shows the item's current product, then its state.
  virtual void UpdateInfo() = 0;
  virtual void UpdateInfo(const IProduct* product, const ProductVisualInfo& info) = 0;
  // Buys through ShopHandler; on success the whole list is refreshed and onBuy raised.
  void TryBuy();

  void Fields(platform::FieldVisitor& v) override { v.Field("onBuy", onBuy); }

 private:
  platform::Ref<BaseShopCategoryPresenter> _parent;
};

// A display of one kind of shop item, with a lock overlay and the state lists.
template <class T>
class GenericShopItemDisplay : public BaseShopItemDisplay {
 public:
  T* Data() const { return _data.get(); }
  ShopItemBase* InternalData() const override { return _data.get(); }
  void Init(T* data) {
    _data = platform::AssetRef<T>(data);
    UpdateInfo();
  }
  void InitInternal(ShopItemBase* item) override { Init(dynamic_cast<T*>(item)); }

  void UpdateInfo() override {
    T* data = Data();
    if (!data) return;
    UpdateInfo(data->GetProduct(), data->Info);
    ProcessEvents();
  }
  using BaseShopItemDisplay::UpdateInfo;

  ShopItemDisplayEvents& events() { return _events; }
  void OnEnable() override { ProcessEvents(); }
  void Fields(platform::FieldVisitor& v) override {
    BaseShopItemDisplay::Fields(v);
    v.Field("Data", _data);
    v.Field("_locker", _locker);
    v.Field("_events", _events);
  }

 protected:
  void ProcessEvents() {
    T* data = Data();
    if (!data) return;
    utilities::RootProvider* locker = _locker.get();
    if (!data->IsLocked()) {
      if (locker) locker->DisableInstantly();
      if (data->CanBuy())
        _events.onUnlock.Invoke();
      else
        _events.onCantBuy.Invoke();
      return;
    }
    if (locker) locker->Enable();
    _events.onLock.Invoke();
  }

 private:
  platform::AssetRef<T> _data;
  platform::Poly<utilities::RootProvider> _locker;
  ShopItemDisplayEvents _events;
};

// A single-product item: icon, background, name and, when the item asks for it, a description.
class ShopItemDisplay : public GenericShopItemDisplay<ShopItem> {
  PT_REFLECT(meta, ShopItemDisplay)

 public:
  ShopItemGraphics& graphics() { return _graphics; }
  void UpdateInfo(const IProduct* product, const ProductVisualInfo& info) override;
  using GenericShopItemDisplay<ShopItem>::UpdateInfo;
  void Fields(platform::FieldVisitor& v) override;

 private:
  ShopItemGraphics _graphics;
};

// A levelled item: icon, background, price, name and the share of levels owned.
class UpgradeableShopItemDisplay : public GenericShopItemDisplay<MultiplyShopItem> {
  PT_REFLECT(meta, UpgradeableShopItemDisplay)

 public:
  // (LastProductIndex + 1) / number of products, rounded to one decimal; 0 without products.
  static float Progress(const MultiplyShopItem& item);

  ShopItemGraphics& graphics() { return _graphics; }
  void UpdateInfo(const IProduct* product, const ProductVisualInfo& info) override;
  using GenericShopItemDisplay<MultiplyShopItem>::UpdateInfo;
  void Fields(platform::FieldVisitor& v) override;

 private:
  ShopItemGraphics _graphics;
  platform::Ref<utilities::FloatView> _progressVisualizer;
};

}  // namespace meta::shop

#pragma once
#include <string>
#include <vector>

#include "meta/shop/ShopItemDisplay.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace meta::shop {

// One list of the shop: refreshes and clears the displays it made.
class BaseShopCategoryPresenter : public platform::Behaviour {
 public:
  virtual void Clear() = 0;
  virtual void UpdateItemsInfo() = 0;
  // The heading over the list (nothing without a title text): `title`, or the string table's
  // text for `key` when one is given.
  void SetTitle(const std::string& title, const std::string& key = {});

  void Fields(platform::FieldVisitor& v) override { v.Field("_title", _title); }

 private:
  platform::Ref<platform::Text> _title;
};

namespace detail {
// A copy of the display template under `parent`; null (with an error naming the presenter) when
// the template is missing or has no display of the expected kind.
platform::GameObject* CreateDisplay(const platform::Component& presenter, const std::string& prefab,
                                    platform::Transform* parent);
void RebuildLayout(platform::Transform* parent);
// Out of the layout at once, destroyed at the end of the frame.
void DestroyDisplay(platform::GameObject* display);
}  // namespace detail

// A list of items of kind T shown by displays of kind TK, copied from _itemPrefab under _parent.
template <class T, class TK>
class GenericShopCategoryPresenter : public BaseShopCategoryPresenter {
 public:
  // One display per item, in order; then the container is laid out at once.
  void Init(const std::vector<T*>& items) {
    for (T* item : items) {
      platform::GameObject* copy = detail::CreateDisplay(*this, _itemPrefab, _parent.Get());
      TK* display = copy ? copy->GetComponent<TK>() : nullptr;
      if (!display) continue;
      display->SetParent(this);
      display->Init(item);
      _displays.emplace_back(display);
    }
    detail::RebuildLayout(_parent.Get());
  }
  void Clear() override {
    for (auto& display : _displays)
      if (TK* d = display.Get()) detail::DestroyDisplay(d->gameObject());
    _displays.clear();
  }
  void UpdateItemsInfo() override {
    for (auto& display : _displays)
      if (TK* d = display.Get()) d->UpdateInfo();
  }
  const std::vector<platform::Ref<TK>>& Displays() const { return _displays; }

  void Fields(platform::FieldVisitor& v) override {
    BaseShopCategoryPresenter::Fields(v);
    v.Field("_itemPrefab", _itemPrefab);
    v.Field("_parent", _parent);
  }

 private:
  std::string _itemPrefab;
  platform::Ref<platform::Transform> _parent;
  std::vector<platform::Ref<TK>> _displays;
};

// The list of one upgrade category.
class UpgradeCategoryPresenter : public GenericShopCategoryPresenter<MultiplyShopItem, UpgradeableShopItemDisplay> {
  PT_REFLECT(meta, UpgradeCategoryPresenter)
};

}  // namespace meta::shop

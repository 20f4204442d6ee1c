/*
 * Implements selecting a skin and selling a list of products one after another. The position in
 * the list lives in Prefs, not in the item, so every query rereads it.
 */
#include <algorithm>
#include <string>

#include "meta/shop/ISelected.h"
#include "meta/shop/MultiplyShopItem.h"
#include "meta/skins/SkinsManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace meta::shop {

void SkinSelect::Select() { SkinsManager::SetSelectedSkinIndex(SkinsManager::IndexOf(Skin.get())); }

bool SkinSelect::IsSelected() const { return SkinsManager::IndexOf(Skin.get()) == SkinsManager::SelectedSkinIndex(); }

int MultiplyShopItem::LastProductIndex() const {
  // Asked every frame by the shop views and the bot: the key is built in a kept buffer.
  thread_local std::string key;
  // TryBuy stores the index under PrefsKey(), so both must yield the same key.
  key.assign(kPrefsPrefix);
  key.append(name);
  const int saved = platform::Prefs::GetInt(key, 0);
  // With 3 products a saved 7 becomes 2; with none the result is 0.
  return std::clamp(saved, 0, std::max(ProductCount() - 1, 0));
}

IProduct* MultiplyShopItem::GetProduct() const {
  if (Products.empty()) return nullptr;
  return const_cast<meta::Product*>(&Products[static_cast<std::size_t>(LastProductIndex())]);
}

bool MultiplyShopItem::OnSale() const {
  // The last product is not sold unless IsInfinityBuy is set: of 3, only indexes 0 and 1 are.
  return !Products.empty() && (LastProductIndex() < ProductCount() - 1 || IsInfinityBuy);
}

bool MultiplyShopItem::CanBuy() const { return OnSale() && GetProduct()->CanBuy(); }

bool MultiplyShopItem::IsLocked() const { return !OnSale() || GetProduct()->IsLocked(); }

bool MultiplyShopItem::TryBuy() {
  if (!OnSale()) return false;
  const int index = LastProductIndex();
  if (!GetProduct()->TryBuy()) return false;
  // Stored only after payment succeeds; after index 2 of 3 it wraps to 0.
  platform::Prefs::SetInt(PrefsKey(), index + 1 < ProductCount() ? index + 1 : 0);
  return true;
}

void MultiplyShopItem::Fields(platform::FieldVisitor& v) {
  ShopItemBase::Fields(v);
  v.Field("Products", Products);
  v.Field("IsInfinityBuy", IsInfinityBuy);
}

}  // namespace meta::shop

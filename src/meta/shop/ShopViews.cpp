/*
 * Fills and refreshes the upgrade shop. ShopView::Awake hands each category's items to the
 * presenter at the same position and subscribes to the currencies in their prices. From then on a
 * refresh runs from the panel through the category presenters, started by Show or by a currency
 * change while the panel is shown. A purchase starts at a display, goes through ShopHandler and
 * refreshes only the display's parent presenter.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundPlayer.h"
#include "meta/CurrencyPrice.h"
#include "meta/shop/ShopCategoryPresenter.h"
#include "meta/shop/ShopHandler.h"
#include "meta/shop/ShopItemDisplay.h"
#include "meta/shop/ShopView.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace meta::shop {

namespace {
// `text`, or the string table's text for `key` when there is one (it follows the language).
void ShowKeyed(platform::Text& label, const std::string& text, const std::string& key) {
  label.SetText(text);
  // Assigned even when empty, so a label that is reused does not keep the key of its former text.
  label.key = key;
}
}  // namespace

// ---- displays ----

void ShopItemGraphics::ShowLook(const ProductVisualInfo& info) const {
  if (platform::Image* image = icon.Get()) image->SetSprite(info.Icon.get());
  if (platform::Image* image = background.Get()) image->SetColor(info.backgroundColor);
  if (platform::Text* text = name.Get()) ShowKeyed(*text, info.Name, info.NameKey);
}

void ShopItemGraphics::ShowPrice(const IProduct* product) const {
  platform::Text* text = price.Get();
  if (!text) return;
  const IPrice* cost = product ? product->Price() : nullptr;
  // Writing an empty string clears a price left from the product shown before.
  text->SetText(cost ? std::to_string(cost->Count()) : std::string());
}

void BaseShopItemDisplay::SetParent(BaseShopCategoryPresenter* presenter) {
  _parent = platform::Ref<BaseShopCategoryPresenter>(presenter);
}

void BaseShopItemDisplay::TryBuy() {
  if (!ShopHandler::TryBuy(InternalData())) return;
  // By now the item has stored its new index, so this refresh shows the next product; onBuy
  // listeners run after it.
  if (BaseShopCategoryPresenter* parent = _parent.Get()) parent->UpdateItemsInfo();
  onBuy.Invoke();
}

void ShopItemDisplay::UpdateInfo(const IProduct* product, const ProductVisualInfo& info) {
  _graphics.ShowLook(info);
  _graphics.ShowPrice(product);
  if (platform::Text* text = _graphics.description.Get()) {
    // Without a description the label is only disabled and its old text stays.
    text->SetEnabled(info.needDescription);
    if (info.needDescription) text->SetText(info.description);
  }
}

void ShopItemDisplay::Fields(platform::FieldVisitor& v) {
  GenericShopItemDisplay<ShopItem>::Fields(v);
  v.Field("_graphics", _graphics);
}

float UpgradeableShopItemDisplay::Progress(const MultiplyShopItem& item) {
  if (item.ProductCount() == 0) return 0.f;
  // The index counts from 0, hence the + 1: index 0 of 3 gives 0.333, shown as 0.3, and index 2 of
  // 3 gives 1.
  const float share = static_cast<float>(item.LastProductIndex() + 1) / static_cast<float>(item.ProductCount());
  return std::round(share * 10.f) / 10.f;
}

void UpgradeableShopItemDisplay::UpdateInfo(const IProduct* product, const ProductVisualInfo& info) {
  _graphics.ShowLook(info);
  _graphics.ShowPrice(product);
  // Progress comes from the display's own item, not from the arguments, so it is skipped while no
  // item is set.
  if (utilities::FloatView* view = _progressVisualizer.Get(); view && Data()) view->SetValue(Progress(*Data()));
}

void UpgradeableShopItemDisplay::Fields(platform::FieldVisitor& v) {
  GenericShopItemDisplay<MultiplyShopItem>::Fields(v);
  v.Field("_graphics", _graphics);
  v.Field("_progressVisualizer", _progressVisualizer);
}

// ---- category presenters ----

void BaseShopCategoryPresenter::SetTitle(const std::string& title, const std::string& key) {
  if (platform::Text* text = _title.Get()) ShowKeyed(*text, title, key);
}

namespace detail {

// Returns null after logging an error when the prefab name is empty or its template is not found,
// so callers must check the result. Without a parent the display goes under the presenter itself.
platform::GameObject* CreateDisplay(const platform::Component& presenter, const std::string& prefab,
                                    platform::Transform* parent) {
  const platform::GameObject* original = prefab.empty() ? nullptr : platform::Resources::LoadTemplate(prefab);
  if (!original) {
    platform::Log::Error(presenter.DescribeForLog() + ": item template \"" + prefab + "\" (_itemPrefab) not found");
    return nullptr;
  }
  return platform::Engine::Current().Instantiate(original, parent ? parent : presenter.transform());
}

// Does nothing for a null parent or one that is not a RectTransform, as the cast then yields null.
void RebuildLayout(platform::Transform* parent) {
  if (auto* rect = dynamic_cast<platform::RectTransform*>(parent))
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Deactivates first, so the display is already inactive whenever the engine removes it. The
// pointer must not be null.
void DestroyDisplay(platform::GameObject* display) {
  display->SetActive(false);
  platform::Engine::Current().Destroy(display);
}

}  // namespace detail

// ---- the shop panel ----

platform::Ref<ShopView> ShopView::_instance;

void ShopView::Awake() {
  _instance = platform::Ref<ShopView>(this);
  ShopConfig* config = _config ? _config.get() : ShopConfig::Get();
  const std::size_t categories = config->Categories.size();
  if (categories > _categories.size())
    platform::Log::Warning(DescribeForLog() + ": " + std::to_string(categories) + " shop categories but " +
                           std::to_string(_categories.size()) + " presenters (_categories); the rest are not shown");
  // Categories and presenters pair up by position: with 4 categories and 3 presenters, category 3
  // is dropped. An unset presenter slot also loses its category, which does not move on to the
  // next slot.
  for (std::size_t i = 0; i < categories && i < _categories.size(); ++i) {
    UpgradeCategoryPresenter* presenter = _categories[i].Get();
    if (!presenter) continue;
    const ShopItemsCategory& category = config->Categories[i];
    std::vector<MultiplyShopItem*> items;
    // Unset references are dropped here, which lets ListenToPrices dereference each item
    // unchecked.
    for (const auto& item : category.Upgrades)
      if (item) items.push_back(item.get());
    presenter->Clear();
    presenter->SetTitle(category.Name, category.NameKey);
    presenter->Init(items);
    ListenToPrices(items);
  }
}

// Looks at the products of all levels, not just the current one, so a later level priced in
// another currency is already covered. _listened spans all categories and gives each currency one
// listener, however many products use it.
void ShopView::ListenToPrices(const std::vector<MultiplyShopItem*>& items) {
  for (const MultiplyShopItem* item : items) {
    for (const meta::Product& product : item->Products) {
      const auto* price = dynamic_cast<const CurrencyPrice*>(product.Price());
      Currency* currency = price ? price->currency.get() : nullptr;
      if (!currency ||
          std::find(_listened.begin(), _listened.end(), platform::AssetRef<Currency>(currency)) != _listened.end())
        continue;
      currency->CountChanged().AddListener(platform::Action<std::int64_t>(this, &ShopView::OnCurrencyChanged));
      _listened.emplace_back(currency);
    }
  }
}

void ShopView::OnCurrencyChanged(std::int64_t) {
  // Changes while hidden can be ignored because Show refreshes before it enables the panel.
  if (IsShown()) UpdateCategories();
}

void ShopView::OnDestroy() {
  for (auto& currency : _listened)
    if (currency)
      currency->CountChanged().RemoveListener(platform::Action<std::int64_t>(this, &ShopView::OnCurrencyChanged));
  _listened.clear();
  // Another ShopView may have taken over _instance in its Awake; that one must stay registered.
  if (_instance.Get() == this) _instance.Reset();
}

bool ShopView::IsShown() const { return _root && _root->IsActive(); }

void ShopView::Show() {
  if (IsShown()) return;
  // Refreshed before the root is enabled, so the panel does not open with old prices or states.
  UpdateCategories();
  if (_root) _root->Enable();
}

void ShopView::Close() {
  // IsShown() is true only with a root set, so _root needs no check of its own.
  if (IsShown()) _root->Disable();
}

void ShopView::Disable() { audio::SoundPlayer::PlaySoundFx("Click"); }

void ShopView::UpdateCategories() {
  for (auto& presenter : _categories)
    if (UpgradeCategoryPresenter* p = presenter.Get()) p->UpdateItemsInfo();
}

void ShopView::Fields(platform::FieldVisitor& v) {
  v.Field("_categories", _categories);
  v.Field("_root", _root);
  v.Field("_config", _config);
}

}  // namespace meta::shop

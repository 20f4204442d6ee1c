/*
 * Builds the pages of skin elements and handles choosing, buying and selecting skins. OnStart
 * builds the pages, scrolls to the stored skin's page, draws the page toggles and selects that
 * skin's element, whose callback leads back into ChooseSkin. Choosing changes just the preview and
 * the buttons; the stored selection changes in BuyButton. _selectedSkinIndex is a place in the
 * configuration, whereas _skins is ordered by the list for the selected visual, so the two numbers
 * can differ.
 */
#include "ui/skins/SkinsPopup.h"

#include <algorithm>

#include "audio/SoundPlayer.h"
#include "meta/shop/ShopHandler.h"
#include "meta/skins/SkinsManager.h"
#include "meta/skins/VisualManager.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void SkinsPopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_selected", _selected);
  v.Field("_pagePrefab", _pagePrefab);
  v.Field("_skinsPrefab", _skinsPrefab);
  v.Field("_buttonView", _buttonView);
  v.Field("_pagination", _pagination);
  v.Field("_pageTogglePrefab", _pageTogglePrefab);
  v.Field("_pageParent", _pageParent);
  v.Field("_scrollSnap", _scrollSnap);
  v.Field("_pricePresentor", _pricePresentor);
  v.Field("_skinsCountInPage", _skinsCountInPage);
}

void SkinsPopup::OnAwake() { _skinsConfig = meta::SkinsManager::Config(); }

void SkinsPopup::OnStart() {
  if (!_skinsConfig) return;
  BuildPages();
  const int selected = meta::SkinsManager::SelectedSkinIndex();
  // Position 0 stands when no element has the stored index, so the first element is selected
  // instead.
  int position = 0;
  for (std::size_t i = 0; i < _skins.size(); ++i)
    if (_skins[i] && _skins[i]->index() == selected) position = static_cast<int>(i);
  if (platform::ScrollSnap* snap = _scrollSnap.Get()) {
    snap->Refresh();
    // Turns a position into a page: position 5 with 4 per page gives page 1. The max keeps a page
    // size of 0 from dividing by zero.
    snap->GoToPage(position / std::max(_skinsCountInPage, 1), false);
  }
  // Comes after the jump, because the toggles take their current page from the scroll view.
  RebuildPageToggles();
  if (position < static_cast<int>(_skins.size()) && _skins[static_cast<std::size_t>(position)]) {
    // Going through the item, rather than straight to ChooseSkin, lets the context remember it and
    // the element tint itself. ChooseSkin is called directly just for an element without an item.
    if (SelectionItem* item = _skins[static_cast<std::size_t>(position)]->selection())
      item->Select();
    else
      ChooseSkin(selected);
  }
}

void SkinsPopup::BuildPages() {
  _skinDatas = _skinsConfig->GetAllSkins(meta::VisualManager::SelectedVisual());
  const int perPage = std::max(_skinsCountInPage, 1);
  // Rounds up: 9 skins with 4 per page give (9 + 3) / 4 = 3 pages, and no skins give 3 / 4 = 0.
  const int pageCount = (static_cast<int>(_skinDatas.size()) + perPage - 1) / perPage;
  const platform::GameObject* pageTemplate = platform::Resources::LoadTemplate(_pagePrefab);
  const platform::GameObject* skinTemplate = platform::Resources::LoadTemplate(_skinsPrefab);
  // Both templates are checked before anything is created, so a missing one leaves no half-built
  // pages.
  if (!pageTemplate || !skinTemplate) {
    platform::Log::Error("SkinsPopup: the page or skin template is missing (_pagePrefab \"" + _pagePrefab +
                         "\", _skinsPrefab \"" + _skinsPrefab + "\")");
    return;
  }
  platform::Engine& engine = platform::Engine::Current();
  platform::Transform* parent = _pageParent ? _pageParent.Get() : transform();
  for (int p = 0; p < pageCount; ++p) {
    platform::GameObject* page = engine.Instantiate(pageTemplate, parent);
    page->name = "Page" + std::to_string(p);
    _pages.emplace_back(page);
    // The upper bound is cut to the list size for a short last page: with 9 skins and 4 per page,
    // page 2 holds skin 8 alone.
    for (int k = p * perPage; k < std::min((p + 1) * perPage, static_cast<int>(_skinDatas.size())); ++k) {
      platform::GameObject* copy = engine.Instantiate(skinTemplate, page->transform());
      copy->name = "Skin" + std::to_string(k);
      auto* element = copy->GetComponent<SkinElement>();
      if (!element) continue;
      meta::SkinData* skin = _skinDatas[static_cast<std::size_t>(k)];
      // The element stands for the skin's place in the configuration, which is what is stored.
      element->Init(skin, _skinsConfig->GetSkinIndex(skin), [this](int index) { ChooseSkin(index); });
      _skins.emplace_back(element);
    }
  }
}

void SkinsPopup::RebuildPageToggles() {
  platform::PageIndicator* pagination = _pagination.Get();
  if (!pagination) return;
  platform::Engine& engine = platform::Engine::Current();
  // Walks a copy of the child list, since destroying a child changes the parent's own list.
  for (platform::Transform* child : std::vector<platform::Transform*>(pagination->transform()->children()))
    engine.DestroyImmediate(child->gameObject());
  const platform::GameObject* toggle =
      _pageTogglePrefab.empty() ? nullptr : platform::Resources::LoadTemplate(_pageTogglePrefab);
  if (toggle)
    for (std::size_t p = 0; p < _pages.size(); ++p) engine.Instantiate(toggle, pagination->transform());
  else
    pagination->SetPageCount(static_cast<int>(_pages.size()));
  pagination->Refresh();
  if (platform::ScrollSnap* snap = _scrollSnap.Get()) pagination->SetCurrentPage(snap->CurrentPage());
}

void SkinsPopup::ChooseSkin(int index) {
  // Rejects an index outside the configuration, including the initial -1, before GetSkin's result
  // is used.
  if (!_skinsConfig || index < 0 || index >= _skinsConfig->SkinsCount()) return;
  meta::SkinData* skin = _skinsConfig->GetSkin(index);
  if (SkinElement* selected = _selected.Get()) selected->ShowIcon(skin);
  _selectedSkinIndex = index;
  if (PricePresentor* price = _pricePresentor.Get()) price->UpdateView(skin->ShopDefaultPrice.get());
  if (SkinSelectionButtonPresentor* button = _buttonView.Get()) button->UpdateView(index);
}

void SkinsPopup::NextVisual() {
  if (isClosed()) return;
  audio::SoundPlayer::PlaySoundFx("Click");
  meta::VisualManager::NextVisual();
  // The index stays the same; choosing it again redraws the preview, price and button after the
  // change of visual.
  ChooseSkin(_selectedSkinIndex);
}

void SkinsPopup::UpdateElements() {
  for (auto& element : _skins)
    if (element) element->UpdateState();
  if (SkinSelectionButtonPresentor* button = _buttonView.Get()) button->UpdateView(_selectedSkinIndex);
}

void SkinsPopup::BuyButton() {
  if (!_skinsConfig || _selectedSkinIndex < 0 || isClosed()) return;
  if (meta::SkinsManager::IsSkinOpen(_selectedSkinIndex)) {
    audio::SoundPlayer::PlaySoundFx("Click");
    // Stored before UpdateElements, which reads the selected index to decide between "Select" and
    // "Selected".
    meta::SkinsManager::SetSelectedSkinIndex(_selectedSkinIndex);
    UpdateElements();
    return;
  }
  meta::IPrice* price = _skinsConfig->GetSkin(_selectedSkinIndex)->ShopDefaultPrice.get();
  // A skin without a price cannot be bought. Leaving here means nothing has been paid, opened or
  // selected.
  if (!price || !price->IsCanBuy()) {
    audio::SoundPlayer::PlaySoundFx(meta::shop::ShopHandler::kFailureSound);
    return;
  }
  // The skin is opened just after payment, then selected, and the views are refreshed last because
  // they read both results.
  price->Buy();
  audio::SoundPlayer::PlaySoundFx(meta::shop::ShopHandler::kSuccessSound);
  meta::SkinsManager::OpenSkin(_selectedSkinIndex);
  meta::SkinsManager::SetSelectedSkinIndex(_selectedSkinIndex);
  UpdateElements();
}

}  // namespace ui

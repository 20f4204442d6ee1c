/*
 * Draws one skin with its caption and tint, and the button that offers to select or buy it. An
 * element passes its selection on to the owner's callback with the index given to Init, while
 * captions and button text are read afresh from SkinsManager at each update, so they must be
 * updated after a skin is opened or selected.
 */
#include "ui/skins/SkinElement.h"

#include "meta/CurrencyPrice.h"
#include "meta/skins/SkinsManager.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void SkinElement::Fields(platform::FieldVisitor& v) {
  v.Field("_icon", _icon);
  v.Field("_selection", _selection);
  v.Field("_background", _background);
  v.Field("_caption", _caption);
  v.Field("_normalColor", _normalColor);
  v.Field("_chosenColor", _chosenColor);
}

void SkinElement::Init(meta::SkinData* skin, int index, Chosen onChosen) {
  ShowIcon(skin);
  _index = index;
  _onChosen = std::move(onChosen);
  // Init may run again with another skin: the index and callback are replaced, but the listeners
  // are added once, so one selection still makes one call.
  if (SelectionItem* selection = _selection.Get(); selection && !_listening) {
    selection->Selected.AddListener({this, &SkinElement::OnSelected});
    selection->Deselected.AddListener({this, &SkinElement::OnDeselected});
    _listening = true;
  }
  UpdateState();
}

void SkinElement::ShowIcon(meta::SkinData* skin) {
  _skin = skin;
  if (platform::Image* icon = _icon.Get()) icon->SetSprite(skin ? skin->Icon.get() : nullptr);
}

void SkinElement::UpdateState() {
  platform::Text* caption = _caption.Get();
  if (!caption || !_skin) return;
  const auto* price = dynamic_cast<const meta::CurrencyPrice*>(_skin->ShopDefaultPrice.get());
  // A skin whose price is missing or is not a currency price also gets an empty caption.
  if (meta::SkinsManager::IsSkinOpen(_index) || !price)
    caption->SetText("");
  else
    caption->SetText(std::to_string(price->Count()));
}

void SkinElement::OnSelected() {
  if (platform::Image* background = _background.Get()) background->color = _chosenColor;
  if (_onChosen) _onChosen(_index);
}

void SkinElement::OnDeselected() {
  if (platform::Image* background = _background.Get()) background->color = _normalColor;
}

// The listeners carry a pointer to this element, so they are taken off before it goes; otherwise a
// later selection would call into a destroyed object.
void SkinElement::OnDestroy() {
  if (SelectionItem* selection = _selection.Get(); selection && _listening) {
    selection->Selected.RemoveListener({this, &SkinElement::OnSelected});
    selection->Deselected.RemoveListener({this, &SkinElement::OnDeselected});
  }
}

void SkinSelectionButtonPresentor::Fields(platform::FieldVisitor& v) {
  v.Field("_text", _text);
  v.Field("_price", _price);
  v.Field("_selectText", _selectText);
  v.Field("_selectedText", _selectedText);
}

void SkinSelectionButtonPresentor::UpdateView(int skinIndex) {
  platform::Text* text = _text.Get();
  PricePresentor* price = _price.Get();
  if (meta::SkinsManager::IsSkinOpen(skinIndex)) {
    if (price) price->SetActive(false);
    if (text) {
      const bool selected = skinIndex == meta::SkinsManager::SelectedSkinIndex();
      text->key = selected ? _selectedText : _selectText;
      text->text = selected ? "Selected" : "Select";
    }
    return;
  }
  // The price takes the place of the text here, and must be switched on again because an open skin
  // shown earlier hides it.
  if (text) text->SetText("");
  const meta::SkinsConfig* config = meta::SkinsManager::Config();
  if (price && config) {
    price->SetActive(true);
    // The index must name a configured skin, since its entry is read directly;
    // SkinsPopup::ChooseSkin checks the range first.
    price->UpdateView(config->GetSkin(skinIndex)->ShopDefaultPrice.get());
  }
}

}  // namespace ui

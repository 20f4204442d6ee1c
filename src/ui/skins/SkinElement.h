#pragma once
#include <functional>
#include <string>

#include "meta/skins/SkinData.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/skins/PricePresentor.h"
#include "ui/skins/Selection.h"

namespace ui {

// One skin in the skins popup: its icon, a caption (its price while it is not open) and a
// background tinted while it is the chosen one. Choosing it (its SelectionItem selected, as its
// button does) runs the popup's choice.
class SkinElement : public platform::Behaviour {
  PT_REFLECT(ui, SkinElement)

 public:
  using Chosen = std::function<void(int)>;

  // Shows `skin` as skin `index`; `onChosen` runs with the index when the element is selected.
  void Init(meta::SkinData* skin, int index, Chosen onChosen);
  // Shows the icon alone (the popup's large preview).
  void ShowIcon(meta::SkinData* skin);
  // The caption: empty for an open skin, else the price's count.
  void UpdateState();

  int index() const { return _index; }
  SelectionItem* selection() const { return _selection.Get(); }
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnSelected();
  void OnDeselected();

  platform::Ref<platform::Image> _icon;
  platform::Ref<SelectionItem> _selection;
  platform::Ref<platform::Image> _background;
  platform::Ref<platform::Text> _caption;
  platform::Color _normalColor = platform::Color::White;
  platform::Color _chosenColor{1.f, 0.85f, 0.35f, 1.f};
  meta::SkinData* _skin = nullptr;
  int _index = -1;
  Chosen _onChosen;
  bool _listening = false;
};

// The popup's buy/select button: for an open skin the text "Select" or, for the selected one,
// "Selected" and no price; for a skin still to buy its price and no text.
class SkinSelectionButtonPresentor : public platform::Behaviour {
  PT_REFLECT(ui, SkinSelectionButtonPresentor)

 public:
  void UpdateView(int skinIndex);
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::Text> _text;
  platform::Ref<PricePresentor> _price;
  // String table keys; the English beside them is shown without a table.
  std::string _selectText = "skins.select";
  std::string _selectedText = "skins.selected";
};

}  // namespace ui

#pragma once
#include <string>
#include <vector>

#include "meta/skins/SkinsConfig.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/ScrollSnap.h"
#include "ui/Popup.h"
#include "ui/skins/PricePresentor.h"
#include "ui/skins/SkinElement.h"

namespace ui {

// The skins window: every skin of the selected visual variant on pages of _skinsCountInPage
// elements in a paged view with one dot per page, the chosen skin large in _selected, and one
// button that selects an open skin or buys (then selects) one still to open.
class SkinsPopup : public Popup {
  PT_REFLECT(ui, SkinsPopup)

 public:
  // Bound to the buy button: an open skin is selected without a charge; otherwise, when its price
  // can be paid, it is paid once, the skin opened and selected. A price that cannot be paid
  // changes nothing.
  void BuyButton();
  // Bound to the theme button: selects the next visual variant and shows the chosen skin's version for it.
  void NextVisual();
  // Chooses skin `index` (its place in the skins configuration) as the element's selection does.
  void ChooseSkin(int index);

  int chosenSkinIndex() const { return _selectedSkinIndex; }
  const std::vector<platform::Ref<SkinElement>>& skins() const { return _skins; }
  int PageCount() const { return static_cast<int>(_pages.size()); }
  platform::ScrollSnap* scrollSnap() const { return _scrollSnap.Get(); }

  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void BuildPages();
  void RebuildPageToggles();
  void UpdateElements();

  platform::Ref<SkinElement> _selected;
  std::string _pagePrefab;
  std::string _skinsPrefab;
  platform::Ref<SkinSelectionButtonPresentor> _buttonView;
  platform::Ref<platform::PageIndicator> _pagination;
  std::string _pageTogglePrefab;
  platform::Ref<platform::Transform> _pageParent;
  platform::Ref<platform::ScrollSnap> _scrollSnap;
  platform::Ref<PricePresentor> _pricePresentor;
  int _skinsCountInPage = 4;

  meta::SkinsConfig* _skinsConfig = nullptr;
  std::vector<platform::Ref<platform::GameObject>> _pages;
  std::vector<platform::Ref<SkinElement>> _skins;
  int _selectedSkinIndex = -1;
  std::vector<meta::SkinData*> _skinDatas;
};

}  // namespace ui

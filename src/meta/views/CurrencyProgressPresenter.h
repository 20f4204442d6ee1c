#pragma once
#include "meta/views/CurrencyPresenterBase.h"
#include "utilities/views/FloatView.h"

namespace meta {

// The count as a share of the start count (float division) on a float view. Not meant for
// currencies that start at 0.
class CurrencyProgressPresenter : public CurrencyPresenterBase {
  PT_REFLECT(meta, CurrencyProgressPresenter)

 public:
  void Show();
  void Hide();
  // Shows the view and refreshes it.
  void OnGameStarted();

  void SetVisualizer(utilities::FloatView* view) { _progressVisualizer = platform::Ref<utilities::FloatView>(view); }
  void Start() override { Refresh(); }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnCurrencyCountChanged(std::int64_t) override { Refresh(); }

 private:
  void Refresh();
  platform::Ref<utilities::FloatView> _progressVisualizer;
};

}  // namespace meta

#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace ui {

// A widget shown and hidden through the canvas group on its object (added when missing):
// SetActive(true) makes it opaque and touchable, SetActive(false) clear and out of the way.
class UIBehaviour : public platform::Behaviour {
 public:
  void SetActive(bool active);
  bool IsShown();

 private:
  platform::CanvasGroup* Group();
  platform::Ref<platform::CanvasGroup> _group;
};

class SelectionItem;

// Remembers which of its items is selected; selecting another deselects the previous one.
class SelectionContext : public platform::Behaviour {
  PT_REFLECT(ui, SelectionContext)

 public:
  SelectionItem* PreviewSelected() const { return _previewSelected.Get(); }
  void Select(SelectionItem* item);
  void Deselect(SelectionItem* item);

 private:
  platform::Ref<SelectionItem> _previewSelected;
};

// One choosable widget: Select() asks the nearest context among itself and its ancestors (found
// when it is created) to select it; the context raises Deselected on the item selected before and
// Selected on this one.
class SelectionItem : public UIBehaviour {
  PT_REFLECT(ui, SelectionItem)

 public:
  platform::CallbackList<> Selected;
  platform::CallbackList<> Deselected;

  void Select();
  SelectionContext* context() const { return _context.Get(); }
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<SelectionContext> _context;
};

}  // namespace ui

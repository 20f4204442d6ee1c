/*
 * Shows and hides widgets through a canvas group, and keeps a single choice among items that share
 * a context. An item finds its context in Awake and passes Select to it; the context holds the
 * current item and raises the callbacks.
 */
#include "ui/skins/Selection.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace ui {

// The group is looked up, or added, on first use and then kept, so even IsShown can add a
// component.
platform::CanvasGroup* UIBehaviour::Group() {
  if (!_group) {
    platform::CanvasGroup* group = gameObject()->GetComponent<platform::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<platform::CanvasGroup>();
    _group = platform::Ref<platform::CanvasGroup>(group);
  }
  return _group.Get();
}

void UIBehaviour::SetActive(bool active) {
  platform::CanvasGroup* group = Group();
  group->alpha = active ? 1.f : 0.f;
  group->interactable = active;
  group->blocksRaycasts = active;
}

bool UIBehaviour::IsShown() { return Group()->alpha > 0.f; }

void SelectionContext::Select(SelectionItem* item) {
  if (SelectionItem* previous = _previewSelected.Get()) previous->Deselected.Invoke();
  // Stored before Selected is raised, so a listener reading PreviewSelected sees the new item.
  // Selecting the current item again raises Deselected and then Selected on it.
  _previewSelected = platform::Ref<SelectionItem>(item);
  if (item) item->Selected.Invoke();
}

void SelectionContext::Deselect(SelectionItem* item) {
  if (!item || _previewSelected.Get() != item) return;
  _previewSelected.Reset();
  item->Deselected.Invoke();
}

void SelectionItem::Fields(platform::FieldVisitor& v) {
  v.Field("Selected", Selected);
  v.Field("Deselected", Deselected);
}

void SelectionItem::Awake() {
  for (platform::Transform* t = transform(); t; t = t->parent())
    if (auto* context = t->gameObject()->GetComponent<SelectionContext>()) {
      _context = platform::Ref<SelectionContext>(context);
      return;
    }
  platform::Log::Warning("у выбераемого айтема нету контекста");
}

void SelectionItem::Select() {
  if (SelectionContext* context = _context.Get()) context->Select(this);
}

}  // namespace ui

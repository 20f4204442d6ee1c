/*
 * Searches the list in order by exact object name, skipping references that resolve to nothing, so
 * gaps in the list are harmless.
 */
#include "ui/WindowController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/RefCodec.h"

namespace ui {

platform::Ref<WindowController> WindowController::_instance;

WindowObject* WindowController::Find(std::string_view name) const {
  for (const auto& w : windows)
    if (WindowObject* window = w.Get(); window && window->gameObject()->name == name) return window;
  return nullptr;
}

}  // namespace ui

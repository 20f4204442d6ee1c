/*
 * Pairs showing the body with a stored close action, which runs while the body is still active.
 */
#include "ui/WindowObject.h"

#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void WindowObject::ActivateBody(std::function<void()> onClose) {
  closeAction = std::move(onClose);
  if (platform::GameObject* b = body.Get()) b->SetActive(true);
}

void WindowObject::Deactivate() {
  if (closeAction) {
    // Runs a copy, so the action may replace closeAction without destroying the function being
    // executed.
    std::function<void()> action = closeAction;
    platform::Guarded("window close action", action);
  }
  if (platform::GameObject* b = body.Get()) b->SetActive(false);
}

}  // namespace ui

/*
 * Answers input queries from the InputSystem of the engine that is current at the time of the
 * call. Apart from an empty touch list for when there is no engine, it keeps no state, so two
 * calls around an engine change may read different systems. The screen size comes from Screen and
 * needs no engine.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/camera/Screen.h"
#include "platform/input/InputSystem.h"

namespace platform {
namespace {
InputSystem* System() {
  // Looked up on each call, so no pointer to an engine's service is kept past that engine's life.
  Engine* e = Engine::TryCurrent();
  return e ? &e->Service<InputSystem>() : nullptr;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& all = touches();
  // A negative index must be caught here, as the cast below would turn it into a huge one.
  if (index < 0 || index >= static_cast<int>(all.size()))
    throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " is outside the " +
                            std::to_string(all.size()) + " touches of this frame");
  return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<Touch> none;
  InputSystem* s = System();
  return s ? s->touches() : none;
}

bool Input::GetMouseButton(int button) {
  InputSystem* s = System();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = System();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = System();
  return s && s->GetMouseButtonUp(button);
}
Vec3 Input::mousePosition() {
  InputSystem* s = System();
  return s ? Vec3(s->mousePosition(), 0.f) : Vec3(0.f);
}

bool Input::GetKey(int keyCode) {
  InputSystem* s = System();
  return s && s->GetKey(keyCode);
}
bool Input::GetKeyDown(int keyCode) {
  InputSystem* s = System();
  return s && s->GetKeyDown(keyCode);
}
bool Input::GetKeyUp(int keyCode) {
  InputSystem* s = System();
  return s && s->GetKeyUp(keyCode);
}
bool Input::anyKey() {
  InputSystem* s = System();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  InputSystem* s = System();
  return s && s->anyKeyDown();
}

Vec2 Input::screenSize() { return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

}  // namespace platform

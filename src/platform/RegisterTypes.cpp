/*
 * Enters the platform's component types into the given registry, module by module, and installs
 * one startup hook for the UI pass. Some types also get methods bound to text names, which lets a
 * method be found by its name instead of by a C++ call. Registering creates no components; it
 * tells the registry about types and their named methods. The text names stand apart from the C++
 * identifiers, so renaming a member function leaves the registered name as it was.
 */
#include "platform/RegisterTypes.h"

#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/UiPass.h"
#include "platform/rx/DisposeOnDestroy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

void RegisterTypes(platform::TypeRegistry& registry) {
  // This goes to StartupHooks and not to the registry argument, so it takes effect outside the
  // registry that is being filled.
  StartupHooks::Register("UiPass", &UiPass::StartIfRendering);

  // platform/anim
  registry.Add<Animator>();

  // platform/audio
  registry.Add<AudioListener>();
  // The Method calls chain on the result of Add, so these names belong to AudioSource; a new one
  // has to go before the semicolon.
  registry.Add<AudioSource>()
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);

  // platform/camera
  registry.Add<Camera>();
  registry.Add<CameraBrain>();
  registry.Add<VirtualCamera>();

  // platform/physics
  registry.Add<BoxCollider>();
  registry.Add<SphereCollider>();
  registry.Add<CapsuleCollider>();
  registry.Add<Rigidbody>();

  // platform/render
  registry.Add<Light>();
  registry.Add<MeshRenderer>().Method("SetColor", &MeshRenderer::SetColor);

  // platform/rx
  registry.Add<DisposeOnDestroy>();

  // platform/scene
  registry.Add<GameObject>().Method("SetActive", &GameObject::SetActive);
  registry.Add<Transform>();

  // platform/ui
  registry.Add<Button>().Method("Press", &Button::Press).Method<bool>("SetInteractable", &Button::SetInteractable);
  registry.Add<Canvas>();
  registry.Add<CanvasGroup>();
  registry.Add<Graphic>();
  registry.Add<HorizontalLayoutGroup>();
  registry.Add<Image>();
  registry.Add<LayoutElement>();
  // The explicit int states the argument type of the two page setters, while Refresh is bound
  // without one.
  registry.Add<PageIndicator>()
      .Method("Refresh", &PageIndicator::Refresh)
      .Method<int>("SetCurrentPage", &PageIndicator::SetCurrentPage)
      .Method<int>("SetPageCount", &PageIndicator::SetPageCount);
  registry.Add<RectTransform>();
  registry.Add<ScrollSnap>()
      .Method("NextPage", &ScrollSnap::NextPage)
      .Method("PreviousPage", &ScrollSnap::PreviousPage)
      .Method("Refresh", &ScrollSnap::Refresh)
      .Method<int>("GoToPage", &ScrollSnap::GoToPage);
  // Button, Slider and Toggle bind SetInteractable themselves as well, each with its own member
  // pointer, so a change to this name has to be repeated there.
  registry.Add<Selectable>().Method<bool>("SetInteractable", &Selectable::SetInteractable);
  // The notifying and the silent setter are bound under separate names, so a caller picks the
  // behaviour by the name it uses. Toggle does the same below.
  registry.Add<Slider>()
      .Method<float>("SetValue", &Slider::SetValue)
      .Method<float>("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method<bool>("SetInteractable", &Slider::SetInteractable);
  registry.Add<Text>();
  registry.Add<Toggle>()
      .Method<bool>("SetIsOn", &Toggle::SetIsOn)
      .Method<bool>("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Method<bool>("SetInteractable", &Toggle::SetInteractable);
  registry.Add<ToggleGroup>().Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
  registry.Add<UIRaycastTarget>();
  registry.Add<VerticalLayoutGroup>();
}

}  // namespace platform

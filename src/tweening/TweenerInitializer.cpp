/*
 * Creates the object that outlives scene changes and carries the tween drivers, and clears the
 * static state around it.
 */
#include "tweening/TweenerInitializer.h"

#include "platform/scene/Engine.h"
#include "tweening/TweenDrivers.h"
#include "tweening/TweenerConfig.h"

namespace tweening {

void TweenerInitializer::Init() {
  // Initialized also tests the reference, so the object is built anew once the old one is gone,
  // even though the flag is still set.
  if (Initialized()) return;
  CreateRoot();
  _initialized = true;
}

void TweenerInitializer::CreateRoot() {
  auto* config = foundation::ObjectConfig::GetConfig<TweenerConfig>();
  platform::Engine& engine = platform::Engine::Current();
  platform::GameObject* root = engine.CreateGameObject(config->Internal.SingletonObjectName);
  engine.DontDestroyOnLoad(root);
  _root = platform::Ref<platform::GameObject>(root);
}

void TweenerInitializer::ResetStatics() {
  _initialized = false;
  _root.Reset();
  NormalScaledTweenDriver::ResetStatics();
  NormalUnscaledTweenDriver::ResetStatics();
  LateTweenDriver::ResetStatics();
  FixedTweenDriver::ResetStatics();
}

}  // namespace tweening

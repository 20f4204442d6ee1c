/*
 * Applies a level's background, sky and fog. The background is an object of its own, destroyed on
 * Clear, while sky and fog overwrite shared render settings, so the last Apply wins.
 */
#include "foundation/levels/LevelExtensions.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "utilities/PrefabsCreator.h"

namespace foundation {

void Background::Apply() {
  _instance = platform::Ref<platform::GameObject>(utilities::PrefabsCreator::CreatePrefab(Prefab));
}

void Background::Clear() {
  if (platform::GameObject* go = _instance.Get()) platform::Engine::Current().Destroy(go);
  _instance.Reset();
}

void Skybox::Apply() {
  // Only the first Apply saves the sky: red and then blue applied over white still restores white.
  if (!_replaced) _replaced = platform::RenderSettings::skyColor;
  platform::RenderSettings::skyColor = Color;
}

void Skybox::Clear() {
  if (!_replaced) return;
  platform::RenderSettings::skyColor = *_replaced;
  _replaced.reset();
}

void Fog::Apply() {
  platform::RenderSettings::fog = IsEnable;
  platform::RenderSettings::fogColor = Color;
  platform::RenderSettings::fogStartDistance = StartDistance;
  platform::RenderSettings::fogEndDistance = EndDistance;
}

}  // namespace foundation

// The scene and template loaders on any bytes: the first byte chooses a scene or a template, the
// rest is the file. A scene that loads runs a few frames, so components start on what they read;
// a template that loads is placed in a scene.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::Content();
  fuzz::ResetRun();
  const bool asTemplate = data[0] & 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  {
    platform::Engine engine;
    if (asTemplate) {
      fuzz::WriteContent("Templates/Fuzz.json", text);
      if (platform::GameObject* prefab = platform::Resources::LoadTemplate("Templates/Fuzz")) {
        engine.Instantiate(prefab);
        fuzz::Frames(3);
      }
    } else {
      fuzz::WriteContent("Scenes/Fuzz.json", text);
      if (platform::SceneManager::LoadScene("Fuzz")) fuzz::Frames(3);
    }
  }
  platform::Resources::Clear();
  return 0;
}

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/JsonFwd.h"

namespace platform {

class GameObject;
class Object;

// Game data under the content folder: `path` is relative to it, without ".json".
// Assets (configs and named data assets) are built from their "type" member, loaded once and
// shared by identity; templates are object trees that Instantiate copies. Everything loaded lives
// until Clear() (the engine clears it when it ends).
class Resources {
 public:
  static void SetContentRoot(std::filesystem::path root);
  static const std::filesystem::path& ContentRoot();
  static std::filesystem::path FileOf(std::string_view path);

  // The parsed file, or nothing when it is missing (error empty) or broken (error says why).
  static std::optional<Json> ReadJson(std::string_view path, std::string* error = nullptr);

  // The asset at `path`; null when the file is missing (silently) or cannot be built (logged).
  static Object* Load(std::string_view path);
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(Load(path));
  }
  // The path an asset was loaded from (empty for objects that are not loaded assets).
  static std::string PathOf(const Object* asset);

  // The template object tree at `path` ("Templates/Box"); null when missing or broken (logged).
  static GameObject* LoadTemplate(std::string_view path);

  static void Clear();
};

}  // namespace platform

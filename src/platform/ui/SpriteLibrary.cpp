/*
 * Finds or makes sprites and owns them in one process-wide store. Load tries the generated shapes
 * first and then a PNG, caching each success, so repeated calls return the same pointer. Both
 * kinds get a _remake function that lets Sprite drop its pixels; sprites from Create get none.
 */
#include "platform/ui/SpriteLibrary.h"

#include <filesystem>
#include <map>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/data/Resources.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Sprites are held by unique_ptr, so the raw pointers handed out stay valid when the vector grows.
// std::less<> lets the maps be searched with a string_view without building a string.
struct Store {
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> generated;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> files;  // by full file path
  std::vector<std::unique_ptr<Sprite>> made;
};

Store& S() {
  static Store store;
  return store;
}

std::unique_ptr<Sprite> ReadPng(const std::filesystem::path& file, std::string name) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever channels the file has.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("Cannot read the sprite " + file.string() + ": " + stbi_failure_reason());
    return nullptr;
  }
  std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_unique<Sprite>(std::move(name), w, h, std::move(rgba));
}

}  // namespace

Sprite* SpriteLibrary::Generated(std::string_view name) {
  Store& s = S();
  if (auto it = s.generated.find(name); it != s.generated.end()) return it->second.get();
  std::unique_ptr<Sprite> made = sprite_shapes::Make(name);
  if (!made) return nullptr;
  made->_path = std::string(kPrefix) + std::string(name);
  // Copies the name into a string, because the lambda outlives the view passed in. An empty result
  // is padded to clear pixels by Sprite::rgba().
  made->_remake = [shape = std::string(name)] {
    std::unique_ptr<Sprite> again = sprite_shapes::Make(shape);
    return again ? std::move(again->_rgba) : std::vector<std::uint8_t>();
  };
  return s.generated.emplace(std::string(name), std::move(made)).first->second.get();
}

Sprite* SpriteLibrary::Load(std::string_view path) {
  const std::string_view name = path.starts_with(kPrefix) ? path.substr(kPrefix.size()) : path;
  if (name.empty()) return nullptr;
  // A generated shape hides a PNG of the same name.
  if (Sprite* g = Generated(name)) return g;

  const std::filesystem::path file = Resources::ContentRoot() / kPrefix / (std::string(name) + ".png");
  Store& s = S();
  const std::string key = file.string();
  // Only successes are cached, so a missing or unreadable file is tried again on the next call.
  if (auto it = s.files.find(key); it != s.files.end()) return it->second.get();
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::unique_ptr<Sprite> sprite = ReadPng(file, std::filesystem::path(std::string(name)).filename().string());
  if (!sprite) return nullptr;
  sprite->_path = std::string(kPrefix) + std::string(name);
  sprite->_remake = [file] {
    std::unique_ptr<Sprite> again = ReadPng(file, std::string());
    return again ? std::move(again->_rgba) : std::vector<std::uint8_t>();
  };
  return s.files.emplace(key, std::move(sprite)).first->second.get();
}

std::string SpriteLibrary::GeneratedNames() {
  std::string out;
  for (std::string_view n : sprite_shapes::Names()) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

Sprite* SpriteLibrary::Create(std::string name, int width, int height, std::vector<std::uint8_t> rgba, Vec4 border) {
  return S().made.emplace_back(std::make_unique<Sprite>(std::move(name), width, height, std::move(rgba), border)).get();
}

}  // namespace platform

/*
 * Loads assets and object templates from JSON files and keeps them in one process-wide store. Load
 * returns a stored asset or reads the file, creates the object by its type tag, registers it and
 * only then fills its fields. LoadTemplate builds an object tree through SceneBuilder and
 * remembers it by reference. Load failures are reported through Application::Fail and give null,
 * and a failed item does not stay in the store, so a later call tries the file again.
 */
#include "platform/data/Resources.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/app/Application.h"
#include "platform/data/FieldWalkers.h"
#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"
#include "platform/data/LoadError.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

namespace platform {
namespace {

// The assets map owns its objects, while paths is keyed by raw pointers into it, so entries in
// both must be added and removed together. Templates are held through Ref, which can turn empty
// while its entry remains.
struct Store {
  std::filesystem::path root = PT_CONTENT_DIR;
  // std::less<> allows lookups by string_view without building a string.
  std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
  std::unordered_map<const Object*, std::string> paths;
  std::map<std::string, std::string> namesByType;  // "Type/Name" → path, for duplicate names
  std::map<std::string, Ref<GameObject>, std::less<>> templates;
  // Paths whose trees are being built right now; used to stop a template that includes itself.
  std::set<std::string, std::less<>> loadingTemplates;
};

Store& S() {
  static Store store;
  return store;
}

}  // namespace

// Items already in the store are still returned under their old paths, so set the root before the
// first load.
void Resources::SetContentRoot(std::filesystem::path root) { S().root = std::move(root); }
const std::filesystem::path& Resources::ContentRoot() { return S().root; }
std::filesystem::path Resources::FileOf(std::string_view path) { return S().root / (std::string(path) + ".json"); }

std::optional<Json> Resources::ReadJson(std::string_view path, std::string* error) {
  const std::filesystem::path file = FileOf(path);
  std::string text, problem;
  if (!ReadFileLimited(file, JsonLimits::MaxFileBytes, text, problem)) {
    // For a missing file this writes an empty text, which is how callers tell it from a broken
    // one.
    if (error) *error = problem;
    return std::nullopt;
  }
  try {
    return ParseJsonLimited(text, file.string());
  } catch (const LoadError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

Object* Resources::Load(std::string_view path) {
  Store& s = S();
  if (auto it = s.assets.find(path); it != s.assets.end()) return it->second.get();

  std::string error;
  std::optional<Json> json = ReadJson(path, &error);
  if (!json) {
    if (!error.empty()) Application::Fail(error);
    return nullptr;
  }
  const std::string file = FileOf(path).string();
  // The order matters: operator[] on a non-const object would insert a missing "type", so contains
  // is asked first.
  if (!json->is_object() || !json->contains("type") || !(*json)["type"].is_string()) {
    Application::Fail(file + ": an asset needs a \"type\" text naming its class");
    return nullptr;
  }
  const std::string type = (*json)["type"].get<std::string>();
  std::unique_ptr<Reflected> made = TypeRegistry::Create(type);
  auto* object = dynamic_cast<Object*>(made.get());
  // Components and GameObjects are Objects too, but they belong to an object tree and cannot stand
  // alone as assets. An unusable result from Create also ends here, as the cast then gives null.
  if (!object || dynamic_cast<Component*>(object) || dynamic_cast<GameObject*>(object)) {
    Application::Fail(file + ": type: '" + type + "' is not an asset type");
    return nullptr;
  }
  // Ownership moves only after the checks; until this point a rejected object is freed by made.
  made.release();
  std::unique_ptr<Object> asset(object);
  asset->name = std::filesystem::path(std::string(path)).filename().string();

  // Names must be unique per type across all folders: after "A/Daily" has loaded, "B/Daily" of the
  // same type is refused, while one of another type is accepted.
  const std::string key = type + "/" + asset->name;
  if (auto dup = s.namesByType.find(key); dup != s.namesByType.end() && dup->second != path) {
    Application::Fail(file + ": a " + type + " named \"" + asset->name + "\" already exists at " + dup->second);
    return nullptr;
  }

  // Registered before its fields load, so assets that refer to each other resolve.
  Object* raw = asset.get();
  // Loading the fields may add more assets to the map. Map iterators survive insertions, so this
  // one is still good for the rollback below.
  auto inserted = s.assets.emplace(std::string(path), std::move(asset)).first;
  s.paths[raw] = std::string(path);
  try {
    LoadContext ctx(file);
    LoadFields(*raw, *json, ctx, type);
    // An asset file has no object tree, so the lookup finds no GameObject for any path.
    ctx.ResolveReferences([](std::string_view) -> GameObject* { return nullptr; });
  } catch (const LoadError& e) {
    Application::Fail(e.what());
    // Undoes the early registration. Erasing the map entry destroys the asset, so raw must not be
    // used afterwards.
    s.paths.erase(raw);
    s.assets.erase(inserted);
    return nullptr;
  }
  // The name is claimed only on success, so a file that failed does not block another one with the
  // same type and name.
  s.namesByType[key] = std::string(path);
  return raw;
}

std::string Resources::PathOf(const Object* asset) {
  auto& paths = S().paths;
  auto it = paths.find(asset);
  return it == paths.end() ? std::string() : it->second;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  Store& s = S();
  if (auto it = s.templates.find(path); it != s.templates.end()) {
    // The reference is empty once its tree is gone; the stale entry is then dropped and the
    // template built anew.
    if (it->second) return it->second.Get();
    s.templates.erase(it);
  }
  const std::string file = FileOf(path).string();
  // If A includes B and B includes A, the second request for A arrives while A is still in the
  // set, and the recursion ends here.
  if (s.loadingTemplates.count(path)) {
    Application::Fail(file + ": template includes itself");
    return nullptr;
  }
  std::string error;
  std::optional<Json> json = ReadJson(path, &error);
  if (!json) {
    // Unlike Load, a missing file is reported here too.
    Application::Fail(error.empty() ? file + ": template file is missing" : error);
    return nullptr;
  }
  // Added only after the early returns above, so none of them has to remove it again.
  s.loadingTemplates.emplace(path);
  GameObject* root = nullptr;
  try {
    SceneBuilder builder(Engine::Current(), file);
    root = builder.Build(*json, nullptr, nullptr, true);
    // Paths inside a template are relative to its root; "." is the root itself.
    builder.Finish([root](std::string_view p) -> GameObject* {
      if (p.empty() || p == ".") return root;
      Transform* t = root->transform()->Find(p);
      return t ? t->gameObject() : nullptr;
    });
  } catch (const LoadError& e) {
    Application::Fail(e.what());
    root = nullptr;
  }
  // The catch block falls through to here instead of returning, so the path leaves the set after a
  // LoadError as well.
  s.loadingTemplates.erase(std::string(path));
  if (root) s.templates.emplace(std::string(path), Ref<GameObject>(root));
  return root;
}

void Resources::Clear() {
  Store& s = S();
  // The trees are discarded through the engine, so this step is skipped when none is running. It
  // must come before templates.clear(), which drops the references needed to find them.
  if (Engine* e = Engine::TryCurrent()) {
    for (auto& [path, ref] : s.templates)
      if (ref) e->DiscardTree(ref.Get());
  }
  s.templates.clear();
  s.paths.clear();
  s.namesByType.clear();
  // Destroys the assets, so every pointer that Load returned is invalid from here on. The raw
  // pointer keys in paths are cleared first.
  s.assets.clear();
}

}  // namespace platform

/*
 * Looks up objects by path from the scene's roots and takes roots off its list.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace platform {

GameObject* Scene::Find(std::string_view path) const {
  std::string_view first = path.substr(0, path.find('/'));
  for (GameObject* root : _roots) {
    if (root->name != first) continue;
    if (first.size() == path.size()) return root;
    // When the rest of the path is not found here, a later root of the same name is tried.
    if (Transform* t = root->transform()->Find(path.substr(first.size() + 1))) return t->gameObject();
  }
  return nullptr;
}

void Scene::RemoveRoot(GameObject* go) { std::erase(_roots, go); }

}  // namespace platform

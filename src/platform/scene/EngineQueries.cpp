#include "platform/scene/Engine.h"

namespace platform {

std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> out = _active->roots();
  out.insert(out.end(), _keepAlive->roots().begin(), _keepAlive->roots().end());
  return out;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out, tree;
  for (GameObject* root : Roots()) {
    tree.clear();
    CollectTree(root, tree);
    for (GameObject* o : tree)
      if (o->tag == tag && o->activeInHierarchy()) out.push_back(o);
  }
  return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

GameObject* Engine::Find(std::string_view path) const {
  if (GameObject* go = _active->Find(path)) return go;
  return _keepAlive->Find(path);
}

}  // namespace platform

/*
 * Looks up objects by tag or path and lists the scene roots, taking the active scene before the
 * keep-alive one. The tag searches share WalkActive, whose visitor decides by its return value
 * whether the walk goes on. Both scenes must exist, since they are used without a null check.
 */
#include "platform/scene/Engine.h"

namespace platform {

std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> out;
  Roots(out);
  return out;
}

void Engine::Roots(std::vector<GameObject*>& out) const {
  // Replaces what the buffer held, so a reused one needs no clearing.
  out.assign(_active->roots().begin(), _active->roots().end());
  out.insert(out.end(), _keepAlive->roots().begin(), _keepAlive->roots().end());
}

namespace {
// Depth-first through active objects only (an inactive object's subtree is never active); stops
// when `visit` returns true.
template <class F>
bool WalkActive(GameObject* go, F& visit) {
  if (!go->activeSelf()) return false;
  if (visit(go)) return true;
  for (Transform* child : go->transform()->children())
    if (WalkActive(child->gameObject(), visit)) return true;
  return false;
}
}  // namespace

void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  auto visit = [&](GameObject* o) {
    if (o->tag == tag) out.push_back(o);
    // Never stops the walk, because all matches are wanted.
    return false;
  };
  for (Scene* scene : {_active.get(), _keepAlive.get()})
    for (GameObject* root : scene->roots()) WalkActive(root, visit);
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject* o) {
    if (o->tag != tag) return false;
    found = o;
    return true;
  };
  for (Scene* scene : {_active.get(), _keepAlive.get()})
    for (GameObject* root : scene->roots())
      if (WalkActive(root, visit)) return found;
  return nullptr;
}

GameObject* Engine::Find(std::string_view path) const {
  // When both scenes hold the path, the object of the active scene wins.
  if (GameObject* go = _active->Find(path)) return go;
  return _keepAlive->Find(path);
}

}  // namespace platform

// The engine's side of the object pool (ObjectPool.h): keeping a destroyed copy dormant and
// waking it again as a new copy of its template.
#include "platform/core/Guard.h"
#include "platform/core/ScratchVector.h"
#include "platform/data/Contexts.h"
#include "platform/data/FieldWalkers.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// Same objects in the same places with the same kinds of components, in the same order.
bool SameShape(const std::vector<GameObject*>& mine, const std::vector<GameObject*>& theirs) {
  if (mine.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    const auto& a = mine[i]->components();
    const auto& b = theirs[i]->components();
    // Equal object counts are not enough: a root with two children and a root with a child and a
    // grandchild both hold three objects, but their child counts differ.
    if (a.size() != b.size() || mine[i]->transform()->children().size() != theirs[i]->transform()->children().size())
      return false;
    for (std::size_t j = 0; j < a.size(); ++j)
      if (a[j]->typeNumber() != b[j]->typeNumber()) return false;
  }
  return true;
}

}  // namespace

// The shape is checked before anything is changed, so on false the tree is still intact for the
// usual destruction. The root needs a _pooledFrom template, and Revive relies on the match made
// here.
bool Engine::KeepDormant(GameObject* root) {
  ScratchVector<GameObject*> mine, theirs;
  CollectTree(root, *mine);
  CollectTree(const_cast<GameObject*>(root->_pooledFrom), *theirs);
  if (!SameShape(*mine, *theirs)) return false;
  root->transform()->DetachFromParent();
  if (root->_scene) root->_scene->RemoveRoot(root);
  for (auto it = mine->rbegin(); it != mine->rend(); ++it)
    for (auto& c : (*it)->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) ReleaseBehaviour(b);
  for (GameObject* o : *mine) {
    o->_scene = nullptr;
    // Stays set while the tree is dormant; FinishConstruction clears it in Revive.
    o->_constructing = true;
    o->_destroyRequested = false;
    o->RenewIdentity();
    for (auto& c : o->components()) {
      Component* component = c.get();
      component->_destroyRequested = false;
      if (auto* b = dynamic_cast<Behaviour*>(component)) {
        // The life flags go back to those of a behaviour that never woke. If _started stayed set,
        // QueueStart would refuse the revived copy and its Start would not run.
        b->_awoken = false;
        b->_enabledCalled = false;
        b->_started = false;
        b->_enabled = true;
      }
      GuardedLazy([component] { return component->DescribeForLog() + " OnReturnedToPool"; },
                  [component] { component->OnReturnedToPool(); });
      component->RenewIdentity();
    }
  }
  return true;
}

// Only takes the behaviours out of the engine's lists; unlike KeepDormant it leaves the parent,
// scene and flags as they are.
void Engine::MakeDormant(GameObject* root) {
  ScratchVector<GameObject*> tree;
  CollectTree(root, *tree);
  for (GameObject* o : *tree)
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) ReleaseBehaviour(b);
}

// Pairs the tree with its template by index, which holds only while both have the same shape. When
// position is given, rotation must be given too, as both are dereferenced together.
void Engine::Revive(GameObject* root, Transform* parent, const Vec3* position, const Quat* rotation) {
  ScratchVector<GameObject*> mine, theirs;
  CollectTree(root, *mine);
  CollectTree(const_cast<GameObject*>(root->_pooledFrom), *theirs);
  CopyContext ctx;
  ctx.intoExisting = true;
  // Every object and component is mapped before any field is copied, so a reference from the first
  // object to the last one can already be resolved to the copy.
  for (std::size_t i = 0; i < mine->size(); ++i) {
    ctx.Map((*theirs)[i], (*mine)[i]);
    const auto& from = (*theirs)[i]->components();
    const auto& to = (*mine)[i]->components();
    for (std::size_t j = 0; j < to.size(); ++j) ctx.Map(from[j].get(), to[j].get());
  }
  for (std::size_t i = 0; i < mine->size(); ++i) {
    GameObject& to = *(*mine)[i];
    const GameObject& from = *(*theirs)[i];
    to.name = from.name;
    to.tag = from.tag;
    to.layer = from.layer;
    to._activeSelf = from._activeSelf;
    for (std::size_t j = 0; j < to.components().size(); ++j)
      CopyFields<Reflected>(*to.components()[j], *from.components()[j], ctx);
  }
  if (parent) {
    root->transform()->SetParent(parent, false);
  } else {
    // A root has no parent to take a scene from, so each object of the tree is given the active
    // scene here.
    for (GameObject* o : *mine) o->_scene = _active.get();
    _active->AddRoot(root);
  }
  // Comes after the field copy and the parenting, so the requested placement replaces the
  // template's.
  if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
  root->FinishConstruction();
  // KeepDormant released these behaviours, so they must be registered again before SyncTree wakes
  // the tree.
  for (GameObject* o : *mine)
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) RegisterBehaviour(b);
  SyncTree(root);
}

}  // namespace platform

/*
 * Owns the scene objects and takes them from creation through waking to destruction. SyncBehaviour
 * compares what a behaviour's flags ask for with what it was last told and runs the callbacks that
 * close the gap; SyncTree applies that to a whole tree. Destruction uses the same path: it sets
 * the request flags first, so the sync yields OnDisable, then runs OnDestroy, unlinks and frees.
 * Callbacks can create or destroy objects, so Refs are held across them and checked afterwards.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Guard.h"
#include "platform/core/ScratchVector.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/ObjectPool.h"
#include "platform/text/StringTable.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
// Cleared at the very end of the destructor, so dying objects and services can still reach the
// engine.
Engine* g_current = nullptr;
// Value of Behaviour::_slot while the behaviour is registered but has no index in the behaviour
// list yet. Indexes start at 0, and -1 means not registered.
constexpr int kPendingSlot = -2;
}  // namespace

Engine::Engine()
    : _active(std::make_unique<Scene>("Untitled")), _keepAlive(std::make_unique<Scene>("DontDestroyOnLoad")) {
  // Throws before g_current is touched, so the running engine stays current; a failed constructor
  // does not run the destructor.
  if (g_current) throw std::logic_error("Only one Engine may exist at a time");
  g_current = this;
  Time::Reset();
}

Engine::~Engine() {
  // Quitting: every live object gets OnDisable and OnDestroy, then the preferences are flushed.
  _quitting = true;
  for (Scene* scene : {_active.get(), _keepAlive.get()}) {
    // A copy, because destroying a root removes it from the scene's own list.
    auto roots = scene->roots();
    for (GameObject* root : roots) DestroyObjectNow(root);
  }
  Resources::Clear();
  StringTable::Reset();
  // Frees what is still owned. Templates, for example, are passed over by DestroyObjectNow.
  _owned.clear();
  // Services go last, newest first: objects may have talked to them while dying.
  while (!_services.empty()) _services.pop_back();
  Prefs::Flush();
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("No Engine exists");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, Scene* scene, bool isTemplate, bool constructing) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->_isTemplate = isTemplate;
  go->_constructing = constructing;
  _owned.emplace(go, std::move(owned));
  if (scene) AttachToScene(go, scene);
  return go;
}

void Engine::AttachToScene(GameObject* go, Scene* scene) {
  go->_scene = scene;
  // Only an object without a parent is listed as a root; the others are reached through their
  // parents.
  if (!go->transform()->parent()) scene->AddRoot(go);
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  GameObject* go = NewObject(std::move(name), parent ? nullptr : _active.get(), false);
  if (parent) {
    // A child made under a template becomes a template too, which keeps SyncBehaviour from waking
    // it.
    go->_isTemplate = parent->gameObject()->isTemplate();
    go->transform()->SetParent(parent, false);
  }
  return go;
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) throw std::invalid_argument("Instantiate: the original is absent");
  GameObject* copy = CopyObjectTree(*this, *original, parent, parent ? parent->gameObject()->scene() : _active.get());
  SyncTree(copy);
  return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
  if (!original) throw std::invalid_argument("Instantiate: the original is absent");
  GameObject* copy = CopyObjectTree(*this, *original, parent, parent ? parent->gameObject()->scene() : _active.get());
  // Placed before SyncTree, so Awake and OnEnable already see the final position and rotation.
  copy->transform()->SetPositionAndRotation(position, rotation);
  SyncTree(copy);
  return copy;
}

void Engine::Destroy(Object* target, float delay) {
  if (!target) return;
  // A delayed request marks nothing yet, so the target does not count as destroying until its time
  // comes. Asked at time 10 with a delay of 2.5, it is stored for 12.5; the Ref lets the target
  // die earlier by other means.
  if (delay > 0.f) {
    _delayed.push_back({Ref<Object>(target), Time::time() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (go->_isTemplate) return;
    // The flag takes effect at once though the object is only queued: isDestroying() turns true,
    // and SyncBehaviour no longer wakes or enables its behaviours.
    go->_destroyRequested = true;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(c) && c->gameObject()->transform() == c) {
      Log::Warning("Destroy: a Transform cannot be destroyed on its own (" + c->DescribeForLog() + ")");
      return;
    }
    c->_destroyRequested = true;
  } else {
    Log::Warning("Destroy: only scene objects and components can be destroyed (" + target->name + ")");
    return;
  }
  _destroyQueue.emplace_back(target);
}

// Runs the callbacks before it returns, so the caller must not count on the pointer afterwards.
// Template objects are ignored.
void Engine::DestroyImmediate(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (!go->_isTemplate) DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(c);
  }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->_isTemplate) return;
  GameObject* root = go->transform()->root()->gameObject();
  if (root != go) Log::Warning("DontDestroyOnLoad works on root objects; keeping the root of " + go->Path());
  if (root->_scene == _keepAlive.get()) return;
  if (root->_scene) root->_scene->RemoveRoot(root);
  // Each object stores its own scene, so the whole tree is updated, though only the root goes into
  // the scene's list.
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* o : tree) o->_scene = _keepAlive.get();
  _keepAlive->AddRoot(root);
}

void Engine::ActivateScene(std::unique_ptr<Scene> next) {
  auto roots = _active->roots();
  for (GameObject* root : roots) DestroyObjectNow(root);
  std::unique_ptr<Scene> old = std::move(_active);
  _active = std::move(next);
  // While this flag is set SyncBehaviour skips the scene's behaviours, so it must be cleared
  // before the SyncTree calls below.
  _active->_staging = false;
  Time::MarkLevelLoaded();
  for (GameObject* root : std::vector<GameObject*>(_active->roots())) SyncTree(root);
}

void Engine::WakeTree(GameObject* root) { SyncTree(root); }

// ---------------------------------------------------------------- lifecycle

void Engine::RegisterBehaviour(Behaviour* b) {
  b->_slot = kPendingSlot;
  _pending.push_back(b);
  // Merged with or, to keep the bits AddComponent<T> has already stored.
  b->_callbacks |= b->FrameCallbacks();
  b->_typeIndex = TypeIndexOf(*b);
  // Sized for the types known so far, so one resize can cover several new ones.
  if (_byType.size() <= static_cast<std::size_t>(b->_typeIndex)) _byType.resize(TypeCount());
  auto& members = _byType[static_cast<std::size_t>(b->_typeIndex)];
  // The index lets ReleaseBehaviour remove the entry without a search.
  b->_typeSlot = static_cast<int>(members.size());
  members.push_back(b);
}

// Calling this again without a change of state does nothing: Awake runs at most once, and OnEnable
// and OnDisable alternate. Templates, objects under construction and staged scenes are left alone.
void Engine::SyncBehaviour(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (go->_isTemplate || go->_constructing || (go->_scene && go->_scene->_staging)) return;
  Ref<Behaviour> alive(b);
  const bool dying = b->_destroyRequested || go->_destroyRequested;
  if (!b->_awoken && !dying && go->activeInHierarchy()) {
    // Set before the call, so a nested sync from inside Awake does not run it again.
    b->_awoken = true;
    GuardedLazy([b] { return b->DescribeForLog() + " Awake"; }, [b] { b->Awake(); });
    if (!alive) return;
  }
  // Reads the flags afresh, because Awake may have disabled the behaviour or asked for its
  // destruction.
  const bool should =
      b->_awoken && b->_enabled && !b->_destroyRequested && !go->_destroyRequested && go->activeInHierarchy();
  if (should && !b->_enabledCalled) {
    // Recorded before OnEnable runs. If OnEnable calls SetEnabled(false), the nested sync sees
    // true here, clears it and runs OnDisable at once, and a routine started in OnEnable is
    // accepted.
    b->_enabledCalled = true;
    QueueStart(b);
    GuardedLazy([b] { return b->DescribeForLog() + " OnEnable"; }, [b] { b->OnEnable(); });
  } else if (!should && b->_enabledCalled) {
    b->_enabledCalled = false;
    // Routines are stopped before OnDisable, so none is left running when it is called.
    _routines.StopAll(b);
    GuardedLazy([b] { return b->DescribeForLog() + " OnDisable"; }, [b] { b->OnDisable(); });
  }
}

void Engine::SyncTree(GameObject* root) {
  // Callbacks may instantiate or destroy (a nested SyncTree): the lists are borrowed per call.
  ScratchVector<GameObject*> tree;
  CollectTree(root, *tree);
  ScratchVector<Ref<GameObject>> objects;
  objects->assign(tree->begin(), tree->end());
  ScratchVector<Ref<Behaviour>> behaviours;
  for (auto& o : *objects) {
    if (!o) continue;
    // Gathered just before the object's turn, so components added by an earlier object's callbacks
    // are included.
    behaviours->clear();
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours->emplace_back(b);
    for (auto& b : *behaviours)
      if (b) SyncBehaviour(b.Get());
  }
}

// A parent comes before its children. SyncTree therefore wakes from the top down, and the loops
// that walk the list backwards reach children first.
void Engine::CollectTree(GameObject* root, std::vector<GameObject*>& out) const {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) CollectTree(child->gameObject(), out);
}

// Takes the behaviour out of the engine's lists before it is freed. The frame lists get a null
// hole instead of an erase, which would shift the indexes other behaviours have stored.
void Engine::ReleaseBehaviour(Behaviour* b) {
  if (b->_slot >= 0) {
    _behaviours[static_cast<std::size_t>(b->_slot)] = nullptr;
    ++_holes;
    for (int list = 0; list < kCallbackListCount; ++list) {
      int& slot = b->_callbackSlots[list];
      if (slot < 0) continue;
      _callbackLists[list].members[static_cast<std::size_t>(slot)] = nullptr;
      ++_callbackLists[list].holes;
      slot = -1;
    }
  } else if (b->_slot == kPendingSlot) {
    std::erase(_pending, b);
  }
  if (b->_typeSlot >= 0) {
    // The last member fills the gap: removing index 1 of 4 moves index 3 to 1. If b is itself the
    // last, it is written over itself, which is why its own index is reset only at the end.
    auto& members = _byType[static_cast<std::size_t>(b->_typeIndex)];
    Behaviour* last = members.back();
    members[static_cast<std::size_t>(b->_typeSlot)] = last;
    last->_typeSlot = b->_typeSlot;
    members.pop_back();
    b->_typeSlot = -1;
  }
  std::replace(_toStart.begin(), _toStart.end(), b, static_cast<Behaviour*>(nullptr));
  std::replace(_startLater.begin(), _startLater.end(), b, static_cast<Behaviour*>(nullptr));
  b->_startQueued = false;
  // Tells the Behaviour destructor that there are no routines left to stop.
  b->_slot = -1;
  _routines.StopAll(b);
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  if (go->transform() == c) return;
  Ref<Component> alive(c);
  // Must precede the sync: with the flag set, SyncBehaviour gives an enabled behaviour its
  // OnDisable and does not wake one that never awoke.
  c->_destroyRequested = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    SyncBehaviour(b);
    // A behaviour that never had Awake gets no OnDestroy either.
    if (alive && b->_awoken) GuardedLazy([b] { return b->DescribeForLog() + " OnDestroy"; }, [b] { b->OnDestroy(); });
    if (alive) ReleaseBehaviour(b);
  }
  if (!alive) return;
  auto& list = go->_components;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Moved out first, so the component's destructor runs after the object's list has dropped it.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

void Engine::DestroyObjectNow(GameObject* go) {
  if (!go || go->_isTemplate) return;
  Ref<GameObject> root(go);
  ScratchVector<GameObject*> rawList;
  std::vector<GameObject*>& raw = *rawList;
  CollectTree(go, raw);
  ScratchVector<Ref<GameObject>> treeList;
  std::vector<Ref<GameObject>>& tree = *treeList;
  tree.assign(raw.begin(), raw.end());
  // The whole tree is flagged before the first callback, so none of these objects can be woken or
  // enabled again by what the callbacks do.
  for (auto& o : tree) o->_destroyRequested = true;

  // OnDisable, then OnDestroy, for every behaviour of the tree.
  ScratchVector<Ref<Behaviour>> behaviourList;
  std::vector<Ref<Behaviour>>& behaviours = *behaviourList;
  for (auto& o : tree) {
    if (!o) continue;
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
  }
  // Two separate loops: the tree's OnDisable calls are made before its first OnDestroy.
  for (auto& b : behaviours)
    if (b) SyncBehaviour(b.Get());
  for (auto& b : behaviours) {
    Behaviour* p = b.Get();
    if (p && p->_awoken) GuardedLazy([p] { return p->DescribeForLog() + " OnDestroy"; }, [p] { p->OnDestroy(); });
  }
  // A callback may have destroyed this same object in a nested call, leaving nothing to free.
  if (!root) return;
  // Callbacks may have moved objects in or out: what is in the tree now counts.
  raw.clear();
  CollectTree(go, raw);
  // Copies taken from the object pool go back to it, unless the engine ends: first those placed
  // under this tree (items on a pallet, in the hands), deepest first, then the tree itself.
  if (ObjectPool* pool = _quitting ? nullptr : FindService<ObjectPool>()) {
    bool keptPart = false;
    // Keep stands left of the || so that it is called for each pooled part; the other way round,
    // the first success would skip the rest.
    for (auto it = raw.rbegin(); it != raw.rend(); ++it)
      if (*it != go && (*it)->_pooledFrom) keptPart = pool->Keep(*it) || keptPart;
    if (go->_pooledFrom && pool->Keep(go)) return;
    if (keptPart) {
      // Listed again, so that the parts the pool took out of the tree are not freed below.
      raw.clear();
      CollectTree(go, raw);
    }
  }

  go->transform()->DetachFromParent();
  if (go->_scene) go->_scene->RemoveRoot(go);
  // A pass of its own, finished before the first object is freed, so the engine's lists hold no
  // pointer into the tree while destructors run.
  for (auto it = raw.rbegin(); it != raw.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) ReleaseBehaviour(b);
  }
  for (auto it = raw.rbegin(); it != raw.rend(); ++it) {
    GameObject* o = *it;
    // The children came earlier in this backward walk and are already freed, so the pointers to
    // them are dropped before their parent goes.
    o->transform()->_children.clear();
    auto owned = _owned.find(o);
    if (owned != _owned.end()) {
      // Taken out of the map before it dies, so the object's destructor runs when the erase is
      // complete.
      std::unique_ptr<GameObject> doomed = std::move(owned->second);
      _owned.erase(owned);
    }
  }
}

// Frees a tree without OnDisable, OnDestroy or a return to the pool. Unlike DestroyObjectNow it
// accepts templates as well.
void Engine::DiscardTree(GameObject* root) {
  if (!root) return;
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  root->transform()->DetachFromParent();
  if (root->_scene) root->_scene->RemoveRoot(root);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    for (auto& c : (*it)->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) ReleaseBehaviour(b);
    (*it)->transform()->_children.clear();
    _owned.erase(*it);
  }
}

}  // namespace platform

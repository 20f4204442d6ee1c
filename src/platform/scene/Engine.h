#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoading.h"

namespace platform {

// Points in the frame where engine systems (physics, input, tweens, rendering) plug in.
enum class FramePhase {
  Input,         // before the fixed steps
  Physics,       // in each fixed step, after FixedUpdate
  AfterPhysics,  // in each fixed step, after Physics (trigger callbacks)
  Update,        // after Update and routines (tweens, intervals)
  LateUpdate,    // after LateUpdate
  Render,
  EndOfFrame,  // after end-of-frame routines, before deferred destroys
};

// A per-engine subsystem (physics world, input, tween scheduler...): created on first use by
// Engine::Service<T>(), destroyed when the engine ends, after every object has been destroyed.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

// Owns every scene object and runs the frame loop:
//   input → Start of new behaviours → fixed steps (FixedUpdate, physics, triggers) → Update →
//   routines → Update systems → LateUpdate → render → end-of-frame routines → deferred destroys
//   → preferences flush.
// Behaviours run in creation order. Objects created during a frame start on the next one.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run; there is one at a time.
  static Engine& Current();
  static Engine* TryCurrent();

  // ---- objects ----
  // A new empty active object in the active scene (or under `parent`).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Deep copy of an object tree with components and fields; references inside the copy point
  // into the copy. Placed under `parent` (local values kept) or at the scene root.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Takes effect at the end of the frame (or after `delay` seconds of game time).
  void Destroy(Object* target, float delay = 0.f);
  void DestroyImmediate(Object* target);
  void DontDestroyOnLoad(GameObject* go);

  Scene* activeScene() const { return _active.get(); }
  Scene* keepAliveScene() const { return _keepAlive.get(); }
  // Replaces the active scene by `next`: every object of the old scene is destroyed (keep-alive
  // objects stay), then `next` becomes active and its objects wake up.
  void ActivateScene(std::unique_ptr<Scene> next);
  // Wakes (Awake/OnEnable) the behaviours of a tree built without callbacks.
  void WakeTree(GameObject* root);
  // Scene loads run at the end of the frame (or at once between frames); see SceneManager.
  void QueueSceneLoad(std::unique_ptr<SceneLoading> load, bool async);
  bool inFrame() const { return _inFrame; }
  // True while the engine ends: objects are being torn down and no game events should fire.
  bool isQuitting() const { return _quitting; }

  // ---- queries ----
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The same into a buffer the caller owns and reuses (cleared first).
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The same into a buffer the caller owns and reuses (cleared first).
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  // Every live root of the active and keep-alive scenes, in order.
  std::vector<GameObject*> Roots() const;
  void Roots(std::vector<GameObject*>& out) const;  // into a buffer the caller reuses

  // ---- services ----
  // The one T of this engine (T derives from EngineService and is constructible from Engine&).
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // ---- frame ----
  void Frame(float unscaledDeltaTime);
  RoutineScheduler& routines() { return _routines; }
  int AddSystem(FramePhase phase, std::string name, std::function<void()> tick);
  void RemoveSystem(int token);
  // Tells every awake behaviour in an active object OnApplicationPause(paused), then commits the
  // preferences: the window runner calls it when the game goes out of sight and when it is back.
  void SetApplicationPause(bool paused);
  std::size_t BehaviourCount() const { return _behaviours.size() - _holes + _pending.size(); }

 private:
  // The scene layer and the template cache build, wake and discard objects through the calls below.
  friend class Behaviour;
  friend class GameObject;
  friend class ObjectCopier;
  friend class ObjectPool;
  friend class Resources;
  friend class SceneBuilder;
  friend class SceneLoading;
  friend class Transform;

  void SyncBehaviour(Behaviour* b);
  void SyncTree(GameObject* root);
  void RegisterBehaviour(Behaviour* b);
  // A new object without callbacks: in `scene` as a root, or outside every scene as a template
  // object (templates never run callbacks and live until the engine ends).
  GameObject* NewObject(std::string name, Scene* scene, bool isTemplate, bool constructing = false);
  void AttachToScene(GameObject* go, Scene* scene);
  // Deletes a tree that never woke (a failed build or a template) without any callback.
  void DiscardTree(GameObject* root);
  // The object pool's side of the engine (EnginePool.cpp). A pooled copy that got its OnDestroy is
  // kept as a dormant tree outside every scene (false when its shape no longer matches its
  // template: it is then destroyed as usual); a dormant tree is reset to its template and woken
  // as a new copy.
  bool KeepDormant(GameObject* root);
  void MakeDormant(GameObject* root);
  void Revive(GameObject* root, Transform* parent, const Vec3* position, const Quat* rotation);

  struct System {
    int token;
    FramePhase phase;
    std::string name;
    std::function<void()> tick;
    bool removed = false;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    float due;
  };

  // Behaviours overriding one frame callback, in creation order; released ones leave holes
  // until the end of the frame.
  struct CallbackList {
    std::vector<Behaviour*> members;
    std::size_t holes = 0;
  };
  enum CallbackListIndex { kFixedUpdateList = 0, kUpdateList, kLateUpdateList, kCallbackListCount };

  void RunPhase(FramePhase phase);
  template <class F>
  void ForEachBehaviour(CallbackListIndex list, F&& f);
  void MergePending();
  void RunStarts();
  void QueueStart(Behaviour* b);
  void ProcessDestroys();
  void ProcessSceneLoads();
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ReleaseBehaviour(Behaviour* b);
  void CompactBehaviours();
  void CollectTree(GameObject* root, std::vector<GameObject*>& out) const;

  // ---- typed queries over registered behaviours ----
  // A number per behaviour type for the whole run, given on the type's first registration.
  static int TypeIndexOf(const Behaviour& b);
  static std::size_t TypeCount();
  // Per queried type T: for each type number, unknown (-1), not a T (0) or a T (1).
  template <class T>
  static std::vector<std::int8_t>& MatchesOf();
  template <class T>
  static bool IsA(const Behaviour* b) {
    return dynamic_cast<const T*>(b) != nullptr;
  }
  // Fills _found with the registered behaviours whose type passes `isA` (asked once per type and
  // remembered in `matches`) that a walk of the scenes' trees finds, in the walk's order; false
  // (and _found unordered) when they are too many to order, where a walk is quicker.
  bool CollectBehaviours(bool includeInactive, std::vector<std::int8_t>& matches, bool (*isA)(const Behaviour*)) const;
  bool Findable(const Behaviour* b, bool includeInactive) const;
  bool BeforeInHierarchy(const Behaviour* a, const Behaviour* b) const;
  std::size_t RootOrder(const GameObject* root) const;

  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> _services;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _keepAlive;
  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> _owned;
  std::vector<Behaviour*> _behaviours;
  CallbackList _callbackLists[kCallbackListCount];
  // Registered behaviours by their type's number (see TypeIndexOf), for the typed queries.
  std::vector<std::vector<Behaviour*>> _byType;
  std::vector<Behaviour*> _pending;
  std::vector<Behaviour*> _toStart;     // see QueueStart
  std::vector<Behaviour*> _startLater;  // queued during the Starts, before the one starting
  std::size_t _startingIndex = 0;
  int _startingSlot = -1;  // slot of the behaviour whose Start runs, -1 outside the Starts
  std::size_t _holes = 0;
  std::vector<Ref<Object>> _destroyQueue;
  std::vector<DelayedDestroy> _delayed;
  std::vector<std::unique_ptr<System>> _systems;  // boxed: a tick may add systems
  int _nextSystemToken = 1;
  RoutineScheduler _routines;
  std::unique_ptr<SceneLoading> _sceneLoad;
  std::vector<std::unique_ptr<SceneLoading>> _asyncLoads;
  bool _inFrame = false;
  bool _quitting = false;
  mutable std::vector<Behaviour*> _found;  // scratch of the typed queries
};

template <class T>
T& Engine::Service() {
  if (T* existing = FindService<T>()) return *existing;
  auto made = std::make_unique<T>(*this);
  T* raw = made.get();
  _services.emplace_back(std::type_index(typeid(T)), std::move(made));
  return *raw;
}

template <class T>
T* Engine::FindService() const {
  for (auto& [type, service] : _services)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
  return nullptr;
}

template <class T>
std::vector<std::int8_t>& Engine::MatchesOf() {
  static std::vector<std::int8_t> matches;
  return matches;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if (CollectBehaviours(includeInactive, MatchesOf<T>(), &IsA<T>))
      return _found.empty() ? nullptr : static_cast<T*>(_found.front());
  }
  for (GameObject* root : Roots())
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if (CollectBehaviours(includeInactive, MatchesOf<T>(), &IsA<T>)) {
      for (Behaviour* b : _found) out.push_back(static_cast<T*>(b));
      return;
    }
  }
  for (GameObject* root : Roots()) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  FindObjectsOfType<T>(out, includeInactive);
  return out;
}

}  // namespace platform

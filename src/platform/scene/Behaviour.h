#pragma once
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace platform {

class Collider;
struct Collision;

// Base of game components: the lifecycle callbacks in the engine's frame order, an enabled
// flag separate from the object's active flag, and routines that stop when it is disabled.
class Behaviour : public Component, public RoutineOwner {
 public:
  ~Behaviour() override;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  std::string GuardContext() const override { return DescribeForLog(); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}

 private:
  friend class Engine;
  friend class GameObject;
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledCalled = false;  // OnEnable has run and OnDisable has not yet
  bool _started = false;
  bool _startQueued = false;  // in the engine's list of behaviours to start
  int _slot = -1;             // index in the engine's behaviour list
  // FrameCallbacks() and what AddComponent<T> knows of T, read once when the engine registers it.
  // A subclass made outside AddComponent<T> needs PT_REFLECT in its own body to be visited.
  std::uint8_t _callbacks = 0;
  int _callbackSlots[3] = {-1, -1, -1};  // index in the engine's FixedUpdate, Update, LateUpdate lists
  int _typeSlot = -1;                    // index in the engine's list of behaviours of its type
  int _typeIndex = -1;                   // the engine's number for its type
};

}  // namespace platform

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"

namespace testing_support {

// Records its callbacks as "<label>:<Callback>" into one shared journal.
class Recorder : public platform::Behaviour {
  PT_REFLECT(testing_support, Recorder)

 public:
  static std::vector<std::string>& Journal();
  // Optional hook run inside a callback: (callback name) → anything.
  std::function<void(const std::string&)> onCallback;

  std::string label = "r";
  int number = 0;
  float speed = 1.f;
  std::vector<int> list;
  platform::Ref<platform::GameObject> other;
  platform::Ref<Recorder> peer;
  platform::CallbackList<> onPing;
  platform::CallbackList<int> onValue;
  int pings = 0;
  int lastValue = 0;

  void Ping() { ++pings; }
  void Value(int v) { lastValue = v; }

  void Fields(platform::FieldVisitor& v) override;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& callback);
};

// Throws from Update; used to check the loop guard.
class Thrower : public platform::Behaviour {
  PT_REFLECT(testing_support, Thrower)

 public:
  int updates = 0;
  void Update() override;
};

}  // namespace testing_support

/*
 * Registers the two test components so scene data can create them by name, and keeps one journal
 * shared by all recorders, so callback order can be compared across objects.
 */
#include "support/Recorder.h"

#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "support/TestTypes.h"

namespace testing_support {

void RegisterSupportTypes() {
  platform::TypeRegistry& registry = platform::TypeRegistry::Global();
  registry.Add<Recorder>().Method("Ping", &Recorder::Ping).Method("Value", &Recorder::Value);
  registry.Add<Thrower>();
}

std::vector<std::string>& Recorder::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Recorder::Fields(platform::FieldVisitor& v) {
  v.Field("label", label);
  v.Field("number", number);
  v.Field("speed", speed);
  v.Field("list", list);
  v.Field("other", other);
  v.Field("peer", peer);
  v.Field("onPing", onPing);
  v.Field("onValue", onValue);
}

void Recorder::Note(const std::string& callback) {
  // Written before the hook runs, so the hook finds its own callback already in the journal.
  Journal().push_back(label + ":" + callback);
  if (onCallback) onCallback(callback);
}

void Thrower::Update() {
  // Counted before the throw, so a test can tell how often Update was entered.
  ++updates;
  throw std::runtime_error("boom");
}

}  // namespace testing_support

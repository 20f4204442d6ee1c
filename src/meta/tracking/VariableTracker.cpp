/*
 * Keeps the statistics in one static state, fed by followed change events or by direct calls. An
 * announced value goes through TypedBinding::Forward to UpdateValue, which gets the record from
 * Load, changes its numbers and hands it to Apply. Apply queues the map entry, announces the
 * record and, with auto-save on, writes the queue to the preferences. With auto-save off, changes
 * stay in memory until SaveAllDirty runs.
 */
#include "meta/tracking/VariableTracker.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "foundation/levels/LevelManager.h"
#include "meta/tracking/VariableRecordText.h"
#include "platform/data/JsonUtility.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/Numbers.h"

namespace meta {
namespace {
// Plain negation of the smallest 64-bit value would overflow; a saturating subtraction from zero
// stops at the largest value instead.
std::int64_t SaturatingMagnitude(std::int64_t negative) { return platform::SaturatingSub(0, negative); }
}  // namespace

// The listener attached to a followed member's change event, and how to take it off again.
struct VariableTracker::Binding {
  // The tracking map destroys bindings through this base type. Destruction does not detach the
  // listener, so Detach has to come first.
  virtual ~Binding() = default;
  virtual void Detach() = 0;
};

namespace {
// Ties one key to one event. The binding itself is the listener's target, so it must keep its
// address from Attach to Detach; the unique_ptr in the tracking map sees to that.
template <class T>
struct TypedBinding : VariableTracker::Binding {
  TypedBinding(std::string key, platform::CallbackList<T>& event) : key(std::move(key)), event(&event) {}
  void Forward(T value) {
    // An int would convert equally well to either overload of UpdateValue and not compile, so it
    // is widened to 64 bits explicitly.
    if constexpr (std::is_same_v<T, float>)
      VariableTracker::UpdateValue(key, value);
    else
      VariableTracker::UpdateValue(key, static_cast<std::int64_t>(value));
  }
  void Attach() { event->AddListener(platform::Action<T>(this, &TypedBinding::Forward)); }
  void Detach() override { event->RemoveListener(platform::Action<T>(this, &TypedBinding::Forward)); }
  std::string key;
  // Not owned: the event must outlive the binding, because Detach still calls it.
  platform::CallbackList<T>* event;
};
}  // namespace

struct VariableTracker::State {
  bool isAutoSave = true;
  std::map<std::string, std::unique_ptr<Binding>, std::less<>> tracking;
  // Inserting into a std::map leaves references and iterators to other entries valid, which Load,
  // Data and the save queue rely on.
  std::map<std::string, VariableData, std::less<>> datas;
  // Statistics changed since the last save, each once; the map's entries stay where they are.
  std::vector<std::map<std::string, VariableData, std::less<>>::iterator> saveQueue;
  // The preferences key and the record text of the statistic being saved, kept between saves.
  std::string saveKey;
  std::string saveText;
  platform::CallbackList<VariableData> dataChange;
};

VariableTracker::State& VariableTracker::S() {
  static State state;
  return state;
}

// Callers check IsTracked first: emplace keeps an entry that is already there, and the new binding
// would be destroyed while still attached.
void VariableTracker::StartTrack(std::string_view key, std::unique_ptr<Binding> binding) {
  S().tracking.emplace(std::string(key), std::move(binding));
}

void VariableTracker::StartTrack(std::string_view key, std::int64_t initialValue,
                                 platform::CallbackList<int>& changeEvent) {
  if (IsTracked(key)) throw std::invalid_argument("key " + std::string(key) + " already added");
  auto binding = std::make_unique<TypedBinding<int>>(std::string(key), changeEvent);
  binding->Attach();
  StartTrack(key, std::move(binding));
  // The start value is compared with the saved statistic, so a change since the last save is
  // counted too: 10 saved and 12 now adds 2 to AddIntValue.
  UpdateValue(key, initialValue);
}

void VariableTracker::StartTrack(std::string_view key, std::int64_t initialValue,
                                 platform::CallbackList<std::int64_t>& changeEvent) {
  if (IsTracked(key)) throw std::invalid_argument("key " + std::string(key) + " already added");
  auto binding = std::make_unique<TypedBinding<std::int64_t>>(std::string(key), changeEvent);
  binding->Attach();
  StartTrack(key, std::move(binding));
  UpdateValue(key, initialValue);
}

void VariableTracker::StartTrack(std::string_view key, float initialValue, platform::CallbackList<float>& changeEvent) {
  if (IsTracked(key)) throw std::invalid_argument("key " + std::string(key) + " already added");
  auto binding = std::make_unique<TypedBinding<float>>(std::string(key), changeEvent);
  binding->Attach();
  StartTrack(key, std::move(binding));
  UpdateValue(key, initialValue);
}

void VariableTracker::EndTrack(std::string_view key) {
  auto& tracking = S().tracking;
  auto it = tracking.find(key);
  if (it == tracking.end()) throw std::invalid_argument("key " + std::string(key) + " not found");
  // Detach comes before erase, which destroys the object the listener points to.
  it->second->Detach();
  tracking.erase(it);
}

bool VariableTracker::IsTracked(std::string_view key) { return S().tracking.count(key) > 0; }

// Returns the map's own record, so callers change the statistic in place. A new record is neither
// queued nor announced here; that happens when the caller passes it to Apply.
VariableData& VariableTracker::Load(std::string_view key) {
  auto& datas = S().datas;
  if (auto it = datas.find(key); it != datas.end()) return it->second;
  VariableData data;
  if (!TryGetData(key, data)) {
    data = VariableData{};
    data.Key = std::string(key);
  }
  return datas[std::string(key)] = data;
}

bool VariableTracker::TryGetData(std::string_view key, VariableData& data) {
  auto& datas = S().datas;
  // The record in memory wins over the stored text, which is older while changes wait to be saved.
  if (auto it = datas.find(key); it != datas.end()) {
    data = it->second;
    return true;
  }
  data = VariableData{};
  const std::string prefsKey = std::string(kPrefsPrefix) + std::string(key);
  const std::string text = platform::Prefs::GetString(prefsKey, "");
  if (text.empty()) return false;
  // Parsing into a separate record leaves `data` all zero when the text fails halfway.
  VariableData parsed;
  try {
    platform::JsonUtility::FromJsonOverwrite(text, parsed, prefsKey);
    if (parsed.Type != TrackingVariableType::Int && parsed.Type != TrackingVariableType::Float)
      throw std::runtime_error(prefsKey + ": field \"Type\" is " + std::to_string(static_cast<int>(parsed.Type)) +
                               ", not 0 (Int) or 1 (Float)");
  } catch (const std::exception& e) {
    // The unreadable text stays stored until the statistic next changes; every other one is kept.
    platform::Log::Warning(std::string("Saved statistic is unreadable and counts from zero: ") + e.what());
    return false;
  }
  data = parsed;
  datas[std::string(key)] = parsed;
  return true;
}

VariableData VariableTracker::GetData(std::string_view key) {
  VariableData data;
  if (TryGetData(key, data)) return data;
  // BindKey puts the new record in the map and announces it, so the Load after it also picks up
  // what a listener changed.
  BindKey(key);
  return Load(key);
}

const VariableData& VariableTracker::Data(std::string_view key) {
  auto& datas = S().datas;
  if (auto it = datas.find(key); it != datas.end()) return it->second;
  VariableData stored;
  if (!TryGetData(key, stored)) BindKey(key);
  return Load(key);
}

// Goes through Apply for an existing statistic as well, so it is announced and queued again even
// though no number changed.
void VariableTracker::BindKey(std::string_view key) { Apply(Load(key)); }

void VariableTracker::Apply(VariableData& data) {
  State& s = S();
  auto entry = s.datas.find(data.Key);
  if (entry == s.datas.end()) entry = s.datas.insert_or_assign(data.Key, data).first;
  // Ten changes to one key with auto-save off leave one queue entry, which is saved with the last
  // values.
  if (std::find(s.saveQueue.begin(), s.saveQueue.end(), entry) == s.saveQueue.end()) s.saveQueue.push_back(entry);
  // Listeners run before the save. One that updates a statistic enters Apply again; with auto-save
  // on, that inner call writes and empties the queue, and the outer one finds nothing left to
  // write.
  s.dataChange.Invoke(data);
  if (s.isAutoSave) SaveAllDirty();
}

void VariableTracker::UpdateValue(std::string_view key, std::int64_t value) {
  VariableData& data = Load(key);
  // The difference is taken before the current value is overwritten. From 5 to 3 it is -2:
  // ReducedIntValue grows by 2 and the maximum stays.
  const std::int64_t delta = platform::SaturatingSub(value, data.CurrentIntValue);
  if (delta > 0) data.AddIntValue = platform::SaturatingAdd(data.AddIntValue, delta);
  if (delta < 0) data.ReducedIntValue = platform::SaturatingAdd(data.ReducedIntValue, SaturatingMagnitude(delta));
  data.MaxIntValue = std::max(data.MaxIntValue, value);
  data.CurrentIntValue = value;
  data.Type = TrackingVariableType::Int;
  // Apply finds the map entry by data.Key, and a record read from the preferences may carry
  // another key, so the two are made equal first.
  if (data.Key != key) data.Key = std::string(key);
  Apply(data);
}

// Works like the integer overload but on the float half; the integer counters keep their values
// when a key changes to floats.
void VariableTracker::UpdateValue(std::string_view key, float value) {
  VariableData& data = Load(key);
  const float delta = value - data.CurrentFloatValue;
  if (delta > 0) data.AddFloatValue += delta;
  if (delta < 0) data.ReducedFloatValue += -delta;
  data.MaxFloatValue = std::max(data.MaxFloatValue, value);
  data.CurrentFloatValue = value;
  data.Type = TrackingVariableType::Float;
  if (data.Key != key) data.Key = std::string(key);
  Apply(data);
}

void VariableTracker::AddValue(std::string_view key, std::int64_t count) {
  VariableData& data = Load(key);
  // Where the sum stops at a limit, the totals below still take the whole `count`, unlike
  // UpdateValue, which counts the difference between the two values.
  const std::int64_t next = platform::SaturatingAdd(data.CurrentIntValue, count);
  data.MaxIntValue = std::max(data.MaxIntValue, next);
  data.CurrentIntValue = next;
  if (count > 0) data.AddIntValue = platform::SaturatingAdd(data.AddIntValue, count);
  if (count < 0) data.ReducedIntValue = platform::SaturatingAdd(data.ReducedIntValue, SaturatingMagnitude(count));
  data.Type = TrackingVariableType::Int;
  if (data.Key != key) data.Key = std::string(key);
  Apply(data);
}

void VariableTracker::AddValue(std::string_view key, float count) {
  VariableData& data = Load(key);
  // The maximum is taken from the coming sum, before the current value moves: 1.5 with a count of
  // -0.5 leaves the maximum alone and gives 1.0.
  data.MaxFloatValue = std::max(data.MaxFloatValue, data.CurrentFloatValue + count);
  data.CurrentFloatValue += count;
  if (count > 0) data.AddFloatValue += count;
  if (count < 0) data.ReducedFloatValue += -count;
  data.Type = TrackingVariableType::Float;
  if (data.Key != key) data.Key = std::string(key);
  Apply(data);
}

void VariableTracker::SaveAllDirty() {
  State& s = S();
  for (const auto& entry : s.saveQueue) {
    s.saveKey.assign(kPrefsPrefix);
    // The preferences key comes from the map key, the same one TryGetData looks up, and not from
    // the record's Key field.
    s.saveKey.append(entry->first);
    WriteRecordText(entry->second, s.saveText);
    platform::Prefs::SetString(s.saveKey, s.saveText);
  }
  s.saveQueue.clear();
}

bool VariableTracker::IsAutoSave() { return S().isAutoSave; }
void VariableTracker::SetIsAutoSave(bool value) { S().isAutoSave = value; }
platform::CallbackList<VariableData>& VariableTracker::DataChange() { return S().dataChange; }
const std::map<std::string, VariableData, std::less<>>& VariableTracker::Datas() { return S().datas; }

void VariableTracker::ConnectLevelTracking() {
  auto& hooks = foundation::LevelManager::VariableTracking();
  // The IsTracked checks make a repeated begin or end do nothing, where StartTrack and EndTrack
  // would throw.
  hooks.begin = [](std::string_view key, int startValue) {
    if (!IsTracked(key))
      StartTrack(key, static_cast<std::int64_t>(startValue), foundation::LevelManager::LevelIndexChanged());
  };
  hooks.end = [](std::string_view key) {
    if (IsTracked(key)) EndTrack(key);
  };
  // A manager enabled before the hook was filled starts now.
  if (auto* manager = foundation::LevelManager::Instance(); manager && manager->isActiveAndEnabled())
    hooks.begin(foundation::LevelManager::PASSED_LEVELS_KEY, foundation::LevelManager::LevelIndex());
}

void VariableTracker::ResetStatics() {
  State& s = S();
  // Listeners leave their events before the bindings are destroyed. Clearing `datas` invalidates
  // the iterators in the save queue, so both are emptied with no save in between; unsaved changes
  // are dropped and the stored preferences stay.
  for (auto& [key, binding] : s.tracking) binding->Detach();
  s.tracking.clear();
  s.datas.clear();
  s.saveQueue.clear();
  s.isAutoSave = true;
  s.dataChange.RemoveAllListeners();
}

}  // namespace meta

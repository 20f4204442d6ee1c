#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "meta/tracking/VariableData.h"
#include "platform/scene/CallbackList.h"

namespace meta {

// The statistics of the player's play, one VariableData per key, loaded lazily from the
// preferences ("Analytics." + key) and written back on every change while IsAutoSave is set.
class VariableTracker {
 public:
  static constexpr std::string_view kPrefsPrefix = "Analytics.";

  // Follows a member whose changes are announced on `changeEvent`: every announced value goes to
  // UpdateValue, and `initialValue` does at once. Throws std::invalid_argument "key K already
  // added" when the key is followed already (nothing is attached then).
  static void StartTrack(std::string_view key, std::int64_t initialValue, platform::CallbackList<int>& changeEvent);
  static void StartTrack(std::string_view key, std::int64_t initialValue,
                         platform::CallbackList<std::int64_t>& changeEvent);
  static void StartTrack(std::string_view key, float initialValue, platform::CallbackList<float>& changeEvent);
  // Stops following; throws std::invalid_argument "key K not found" when it is not followed.
  static void EndTrack(std::string_view key);
  static bool IsTracked(std::string_view key);

  // Makes sure the statistic exists and stores it.
  static void BindKey(std::string_view key);
  // The member now has `value`.
  static void UpdateValue(std::string_view key, std::int64_t value);
  static void UpdateValue(std::string_view key, float value);
  // The statistic changes by `count` (negative: a decrease).
  static void AddValue(std::string_view key, std::int64_t count);
  static void AddValue(std::string_view key, float count);
  // The statistic from this run or from the preferences; false with an all-zero record when
  // neither has it. Never creates one.
  static bool TryGetData(std::string_view key, VariableData& data);
  // The statistic, created (and stored) when new.
  static VariableData GetData(std::string_view key);
  // The same, read in place (no copy of its key): valid until the statistics are reset.
  static const VariableData& Data(std::string_view key);

  static void SaveAllDirty();
  static bool IsAutoSave();
  static void SetIsAutoSave(bool value);
  static platform::CallbackList<VariableData>& DataChange();
  static const std::map<std::string, VariableData, std::less<>>& Datas();

  // Fills the level manager's tracking hook, so "Level Passed" follows the level index.
  static void ConnectLevelTracking();
  static void ResetStatics();

  // The listener attached to a followed member's change event.
  struct Binding;

 private:
  struct State;
  static State& S();
  static VariableData& Load(std::string_view key);
  // Queues the statistic (an entry of the map) for saving and announces it.
  static void Apply(VariableData& data);
  static void StartTrack(std::string_view key, std::unique_ptr<Binding> binding);
};

}  // namespace meta

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace world {

// The world's progress in the preferences: the box count, the stages opened through entrances
// ("2_3_": each Id followed by the separator), the bought and built houses (name + "_completed"),
// the coins paid into a house's buy zone (name + "_received"), the houses whose residents have
// paid their welcome (name + "_paid") and the items built into a construction site (site name +
// "_built"). Keys are object names, so those objects have names unique in the town.
class SaveManager : public platform::Behaviour {
  PT_REFLECT(world, SaveManager)

 public:
  static constexpr std::string_view kBoxCountKey = "CollectedBoxCount";
  static constexpr std::string_view kCompletedStagesKey = "CompletedStages";
  static constexpr std::string_view kReceivedMoneySuffix = "_received";
  static constexpr std::string_view kResidentsPaidSuffix = "_paid";
  static constexpr std::string_view kBuiltElementsSuffix = "_built";

  static SaveManager* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  std::string separator = "_";
  // Appended after the house object's name.
  std::string unlockedHousePrefix = "_completed";

  void SaveBoxCount(int boxCount);
  // The saved count, 0 when absent; a negative saved count is logged and read as 0.
  int GetSavedBoxCount() const;
  bool GetIsHaveSavedCompletedStages() const;
  std::string LoadCompletedStagesAsString() const;
  // The saved Ids in the order they were first opened. Pieces that are not decimal integers
  // are logged and left out.
  std::vector<int> LoadCompeletedStagesAsList() const;
  bool IsStageCompleted(int id) const;
  // Appends the Id unless it is already saved. The text is written anew from the valid Ids,
  // so a damaged piece never swallows the new one.
  void SaveCompletedStageId(int id);
  bool GetIsHouseUnlocked(const platform::GameObject* house) const;
  void SaveUnlockedHouse(const platform::GameObject* house);
  // Coins credited to the house so far, clamped to [0, cap]; a value out of range is logged.
  std::int64_t GetHouseReceivedMoney(const platform::GameObject* house, std::int64_t cap) const;
  void SaveHouseReceivedMoney(const platform::GameObject* house, std::int64_t amount);
  bool GetIsHouseResidentsPaid(const platform::GameObject* house) const;
  void SaveHouseResidentsPaid(const platform::GameObject* house);
  // Items the site has turned into elements (or removed, for a demolition), clamped to
  // [0, cap]; a value out of range is logged.
  int GetBuiltElementsCount(const platform::GameObject* site, int cap) const;
  void SaveBuiltElementsCount(const platform::GameObject* site, int count);

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<int> ParseCompletedStages(bool logIgnored) const;
  static std::int64_t GetClampedInt(const std::string& key, std::int64_t cap);

  static platform::Ref<SaveManager> _instance;
};

}  // namespace world

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace world {

// The world's progress in the preferences: the box count, the stages opened through entrances
// ("2_3_": each Id followed by the separator) and the bought houses (name + "_completed").
class SaveManager : public platform::Behaviour {
  PT_REFLECT(world, SaveManager)

 public:
  static constexpr std::string_view kBoxCountKey = "CollectedBoxCount";
  static constexpr std::string_view kCompletedStagesKey = "CompletedStages";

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

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<int> ParseCompletedStages(bool logIgnored) const;

  static platform::Ref<SaveManager> _instance;
};

}  // namespace world

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"

namespace world {

class House;

// Ends the town once every house of `_houses` stands: bought in its lot or built on its site, and
// recorded as such. Then, once ever, it stores "Town.Completed" = 1, raises the bus event
// "Town_Completed", runs `_onCompleted` (the celebration) and `_onFinished`, and opens the popup
// `_popupName`. A town stored as completed runs only `_onFinished` when it starts (its houses
// come back from their own saves), so nothing is celebrated twice. An empty list never
// completes.
class TownCompletion : public platform::Behaviour {
  PT_REFLECT(world, TownCompletion)

 public:
  static constexpr std::string_view kCompletedKey = "Town.Completed";
  static constexpr std::string_view kCompletedEvent = "Town_Completed";

  bool IsCompleted() const { return _completed; }
  // Whether every listed house stands now.
  bool AllHousesStand() const;

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Complete();

  std::vector<platform::Ref<House>> _houses;
  std::string _popupName = "TownCompletePopup";
  platform::CallbackList<> _onCompleted;
  platform::CallbackList<> _onFinished;
  bool _completed = false;
};

}  // namespace world

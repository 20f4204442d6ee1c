#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Behaviour.h"

namespace meta {

// Ticks the timed quests every QuestsConfig.UpdateQuestsTime seconds of game time, on the
// "Quests Updater" object that start-up creates and that survives scene loads.
class QuestsUpdater : public platform::Behaviour {
  PT_REFLECT(meta, QuestsUpdater)

 public:
  static constexpr std::string_view kObjectName = "Quests Updater";

  // Creates the updater object once per run.
  static void CreateUpdater();

  void OnEnable() override;
  void Fields(platform::FieldVisitor&) override {}

 private:
  platform::Routine Run();
};

}  // namespace meta

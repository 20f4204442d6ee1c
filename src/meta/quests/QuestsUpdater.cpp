/*
 * Drives QuestManager::Tick from a routine on one lasting scene object, handing it the game time
 * measured between ticks.
 */
#include "meta/quests/QuestsUpdater.h"

#include "meta/quests/QuestManager.h"
#include "meta/quests/QuestsConfig.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace meta {

void QuestsUpdater::CreateUpdater() {
  platform::Engine& engine = platform::Engine::Current();
  // An existing object of this name makes a repeated call do nothing, so the quests are not ticked
  // twice.
  if (engine.Find(kObjectName)) return;
  platform::GameObject* object = engine.CreateGameObject(std::string(kObjectName));
  engine.DontDestroyOnLoad(object);
  object->AddComponent<QuestsUpdater>();
}

void QuestsUpdater::OnEnable() { StartRoutine(Run()); }

platform::Routine QuestsUpdater::Run() {
  float period = 0.9f;
  if (platform::Resources::Load<QuestsConfig>("Configs/QuestsConfig"))
    period = foundation::ObjectConfig::GetConfig<QuestsConfig>()->UpdateQuestsTime;
  // Also catches NaN; a period that is not positive would leave no real wait between ticks.
  if (!(period > 0.f)) period = 0.9f;
  double last = 0.0;
  for (;;) {
    co_await platform::WaitSeconds{period};
    const double now = platform::Time::timeAsDouble();
    // Passes the measured time, not the period, because a wait can end late: with a period of 0.9,
    // a tick after 1.0 seconds counts 1.0.
    QuestManager::Tick(static_cast<float>(now - last));
    last = now;
  }
}

}  // namespace meta

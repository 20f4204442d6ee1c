/*
 * Announces the foundation module to the platform: two startup hooks first, then its data and
 * component types, grouped by source folder. A plain Add makes a type known, and a chained Method
 * also ties a string to one of its member functions. Those strings are separate from the C++
 * names, so renaming a function leaves the string as it was.
 */
#include "foundation/RegisterTypes.h"

#include "foundation/assets/GameEventListeners.h"
#include "foundation/assets/GameEvents.h"
#include "foundation/config/ApplicationConfig.h"
#include "foundation/config/EmojyConfig.h"
#include "foundation/config/FakeShadowConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/LoggingConfig.h"
#include "foundation/config/VisualConfig.h"
#include "foundation/levels/LevelDataBase.h"
#include "foundation/levels/LevelExtensions.h"
#include "foundation/levels/LevelManager.h"
#include "foundation/levels/LevelsConfig.h"
#include "foundation/levels/SimpleLevelGenerator.h"
#include "foundation/listeners/CustomEventListeners.h"
#include "foundation/listeners/CustomEventSenders.h"
#include "foundation/prefs/LevelProgressSaver.h"
#include "foundation/session/GameStateHandler.h"
#include "foundation/session/MainHandler.h"
#include "foundation/session/SoGameEventsProvider.h"
#include "foundation/shadow/FakeShadow.h"
#include "foundation/startup/App.h"
#include "foundation/startup/Logging.h"
#include "platform/app/Application.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {

// Each type has its own Add statement, so a new one needs a line here and its header included
// above.
void RegisterTypes(platform::TypeRegistry& registry) {
  // Only the addresses of the two Init functions are handed over; neither is called in this
  // function.
  platform::StartupHooks::Register("Logging.Init", &Logging::Init);
  platform::StartupHooks::Register("App.Init", &App::Init);

  // foundation/assets
  registry.Add<BoolEvent>();
  registry.Add<IntEvent>();
  registry.Add<VoidEvent>();
  registry.Add<FloatVariable>();
  registry.Add<IntVariable>();
  registry.Add<BoolListener>();
  registry.Add<IntListener>();
  registry.Add<VoidListener>();
  // The registered name differs from the function: looking up "Send" on this type reaches
  // SendVoid. Data that refers to "Send" depends on the string, not on the C++ name.
  registry.Add<VoidEventSender>().Method("Send", &VoidEventSender::SendVoid);

  // foundation/config
  registry.Add<ApplicationConfig>();
  registry.Add<VisualData>();
  registry.Add<VisualConfig>();
  registry.Add<GameConfig>();
  registry.Add<LoggingConfig>();
  registry.Add<EmojyConfig>();
  registry.Add<FakeShadowConfig>();

  // foundation/levels
  registry.Add<Background>();
  registry.Add<Skybox>();
  registry.Add<Fog>();
  registry.Add<LevelManager>();
  registry.Add<LevelDataBase>();
  registry.Add<PrefabLevelData>();
  registry.Add<LevelsConfig>();
  registry.Add<SimpleLevelGenerator>();

  // foundation/listeners
  registry.Add<CustomBoolListener>();
  registry.Add<CustomIntListener>();
  registry.Add<CustomVoidListener>();
  registry.Add<CompositeCustomVoidListener>();
  registry.Add<MainEventListener>();
  registry.Add<GameStateListener>();
  registry.Add<MetaEventListener>();
  registry.Add<CustomVoidSender>().Method("Send", &CustomVoidSender::Send);
  // Send is overloaded, so its bare address would be ambiguous, and each cast selects one version.
  // The overloads get separate strings: "Send" takes no argument, while "SendFlag" takes the bool
  // to send.
  registry.Add<CustomBoolSender>()
      .Method("Send", static_cast<void (CustomBoolSender::*)()>(&CustomBoolSender::Send))
      .Method("SendFlag", static_cast<void (CustomBoolSender::*)(bool)>(&CustomBoolSender::Send));
  registry.Add<MainVoidSender>().Method("Send", &MainVoidSender::Send);
  registry.Add<MetaEventSender>().Method("Send", &MetaEventSender::Send);
  // Bound as "Fire", not "Send" as on the sender types above.
  registry.Add<SendGameEventAction>().Method("Fire", &SendGameEventAction::Fire);

  // foundation/prefs
  registry.Add<LevelProgressSaver>();

  // foundation/session
  registry.Add<GameStateHandler>();
  registry.Add<MainHandler>();
  registry.Add<SoGameEventsProvider>();

  // foundation/shadow
  registry.Add<FakeShadow>();
}

}  // namespace foundation

/*
 * Gives every scene test a clean start and end around one engine. The constructor resets the
 * statics and then creates the engine; the destructor ends the engine, resets again and reports
 * unexpected errors. Tests advance time only through Frames, and RestartEngine repeats the end and
 * start within a single test.
 */
#include "support/SceneFixture.h"

#include "audio/BGMusic.h"
#include "audio/BackgroundSound.h"
#include "audio/SoundPlayer.h"
#include "foundation/config/ObjectConfig.h"
#include "foundation/events/DynamicEventManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "foundation/prefs/LevelProgressSaver.h"
#include "foundation/session/MainHandler.h"
#include "foundation/startup/Logging.h"
#include "foundation/storage/ComponentStorage.h"
#include "loot/PlayerInfo.h"
#include "loot/currency/CanvasAnimator.h"
#include "meta/RegisterTypes.h"
#include "meta/daily/DailyReward.h"
#include "meta/shop/ShopView.h"
#include "meta/skins/PlayerSkins.h"
#include "meta/skins/SkinsManager.h"
#include "meta/skins/VisualManager.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Screen.h"
#include "platform/data/Resources.h"
#include "platform/haptics/Haptics.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/text/StringTable.h"
#include "platform/time/Clock.h"
#include "player/camera/CameraManager.h"
#include "player/input/GameInputs.h"
#include "player/movement/PlayerLogic.h"
#include "tweening/RegisterTypes.h"
#include "ui/EmojyContainer.h"
#include "ui/GameLogic.h"
#include "ui/GameScreen.h"
#include "ui/MainLoader.h"
#include "ui/StartGamePopup.h"
#include "ui/WindowController.h"
#include "utilities/PrefabsCreator.h"
#include "utilities/SysUtils.h"
#include "world/hud/Gui.h"
#include "world/npc/Quests.h"
#include "world/progress/LevelStepProgressPresenter.h"
#include "world/progress/LevelStepProgression.h"
#include "world/stages/SaveManager.h"
#include "world/stages/World.h"

namespace testing_support {

std::string TestContentDir() { return std::string(PT_TEST_DATA_DIR) + "/content"; }

// Statics outlive a test, so a value left out of this list would leak from one test into the next.
// It runs both before and after a test, and must therefore work whatever state it finds.
void ResetAllStatics() {
  platform::Prefs::Reset();
  platform::Resources::Clear();
  platform::Resources::SetContentRoot(TestContentDir());
  platform::Application::ResetStatics();
  platform::StartupHooks::Reset();
  // A fixed seed makes random results repeatable; a derived fixture can set its own afterwards, as
  // its constructor body runs later.
  platform::Random::InitState(1);
  platform::Clock::UseSystem();
  platform::AudioClip::ResetStatics();
  platform::AudioSystem::ResetStatics();
  platform::Screen::ResetStatics();
  platform::Haptics::ResetStatics();
  platform::RenderSettings::ResetStatics();
  audio::SoundPlayer::ResetStatics();
  audio::BackgroundSound::ResetStatics();
  audio::BGMusic::ResetStatics();
  utilities::SysUtils::ResetStatics();
  tweening::ResetStatics();
  utilities::PrefabsCreator::ResetStatics();
  ui::GameScreen::ResetStatics();
  ui::StartGamePopup::ResetStatics();
  ui::EmojyLogic::ResetStatics();
  platform::StringTable::SetLanguage(platform::StringTable::kFallbackLanguage);
  ui::WindowController::ResetStatics();
  foundation::ObjectConfig::ResetStatics();
  foundation::Logging::ResetStatics();
  foundation::EventManager::ResetStatics();
  foundation::DynamicEventManager::ResetStatics();
  foundation::LevelManager::ResetStatics();
  ui::GameLogic::ResetStatics();
  foundation::MainHandler::ResetStatics();
  ui::MainLoader::ResetStatics();
  foundation::LevelProgressSaver::ResetStatics();
  foundation::ComponentStorage::ResetStatics();
  player::GameInputs::ResetStatics();
  player::PlayerLogic::ResetStatics();
  loot::PlayerInfo::ResetStatics();
  player::CameraManager::ResetStatics();
  world::World::ResetStatics();
  world::SaveManager::ResetStatics();
  world::Gui::ResetStatics();
  world::Quests::ResetStatics();
  world::LevelStepProgressPresenter::ResetStatics();
  world::LevelStepProgression::ResetStatics();
  loot::CanvasAnimator::ResetStatics();
  meta::SkinsManager::ResetStatics();
  meta::VisualManager::ResetStatics();
  meta::PlayerSkins::ResetStatics();
  meta::daily::DailyReward::ResetStatics();
  meta::ResetTrackingAndQuestStatics();
  meta::shop::ShopView::ResetStatics();
}

SceneTest::SceneTest() {
  ResetAllStatics();
  // Created after the reset, so the new engine does not start on values left by an earlier one.
  _engine = std::make_unique<platform::Engine>();
}

SceneTest::~SceneTest() {
  // The engine goes first, so anything its objects leave in statics while shutting down is wiped
  // by the reset that follows.
  ShutDown();
  ResetAllStatics();
  // The reset has just selected the test content folder, so this has to come after it to take
  // effect.
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  // Checked last, so errors logged during shutdown count as well.
  if (!_errorsExpected) {
    for (const auto& m : log.Messages(platform::LogLevel::Error)) ADD_FAILURE() << "unexpected error logged: " << m;
  }
}

// Does nothing if the engine is already gone, which lets the destructor follow an early call.
// After it, engine() and Frames() must not be used until RestartEngine has run.
void SceneTest::ShutDown() { _engine.reset(); }

// The log and the expected-errors flag carry over, so an error from before the restart still
// counts. Preferences and content root return to their test defaults, and a fixture with its own
// must set them again.
void SceneTest::RestartEngine() {
  ShutDown();
  ResetAllStatics();
  _engine = std::make_unique<platform::Engine>();
}

// Time here is simulated: 60 frames at the default step are one second for the engine, however
// long they take to run.
void SceneTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) _engine->Frame(dt);
}

}  // namespace testing_support

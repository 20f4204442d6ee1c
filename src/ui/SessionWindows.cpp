/*
 * The buttons of both windows end in the inherited Deactivate, which runs the close action stored
 * at activation and then hides the body. No level is loaded or restarted here, so whatever follows
 * a press has to come from that close action.
 */
#include "ui/SessionWindows.h"

#include <string>

#include "audio/SoundPlayer.h"
#include "foundation/levels/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/scene/RefCodec.h"
#include "platform/text/Localize.h"

namespace ui {

void WInWindow::Fields(platform::FieldVisitor& v) {
  WindowObject::Fields(v);
  v.Field("doubleRew", doubleRew);
  v.Field("Star1", Star1);
  v.Field("Star2", Star2);
  v.Field("Star3", Star3);
  v.Field("Star1P", Star1P);
  v.Field("Star2P", Star2P);
  v.Field("Star3P", Star3P);
  v.Field("grayStar", grayStar);
  v.Field("collectedStar", collectedStar);
  v.Field("levelNumber", levelNumber);
  v.Field("CointsCount", CointsCount);
}

void WInWindow::DoubleReward() { platform::Log::Info("Invoke ADS"); }

void WInWindow::RestartLevel() {
  audio::SoundPlayer::PlaySoundFx("Click");
  Deactivate();
}

// Takes the same steps as RestartLevel, so the close action is not told which button was pressed.
void WInWindow::NextLevel() {
  audio::SoundPlayer::PlaySoundFx("Click");
  Deactivate();
}

void FailWindow::Fields(platform::FieldVisitor& v) {
  WindowObject::Fields(v);
  v.Field("_stage", _stage);
  v.Field("_cont", _cont);
  v.Field("_lose", _lose);
}

// Reads the level index and the language at the time of the call; a later change of either shows
// only after another call.
void FailWindow::Initialize() {
  if (platform::Text* stage = _stage.Get())
    stage->SetText(platform::FormatText(platform::Localize("windows.level"),
                                        {std::to_string(foundation::LevelManager::CurrentLevelIndex())}));
}

void FailWindow::RestartLevel() {
  audio::SoundPlayer::PlaySoundFx("Click");
  Deactivate();
}

void FailWindow::WatchADAndContinue() { platform::Log::Error("Invoke ADS"); }

}  // namespace ui

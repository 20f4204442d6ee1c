/*
 * Adds the ui layer's types to the type registry, with the methods that can be reached by name on
 * each. RegisterTypes is the entry point: it passes its registry to the two helpers, then adds the
 * remaining types itself. One step has an effect outside that registry, since the session helper
 * also registers a startup hook. The strings are separate from the C++ names, so renaming a method
 * does not change the name it is registered under.
 */
#include "ui/RegisterTypes.h"

#include "platform/app/Application.h"
#include "platform/data/TypeRegistry.h"
#include "ui/BaseScreen.h"
#include "ui/BonusLevelPopup.h"
#include "ui/ChestPopup.h"
#include "ui/GameLanguage.h"
#include "ui/GameLogic.h"
#include "ui/GameScreen.h"
#include "ui/GenericPopup.h"
#include "ui/LicensePopup.h"
#include "ui/MainLoader.h"
#include "ui/PausePopup.h"
#include "ui/PopupsConfig.h"
#include "ui/Progressbar.h"
#include "ui/QuestViews.h"
#include "ui/QuestsButton.h"
#include "ui/QuestsPopup.h"
#include "ui/SavingNotice.h"
#include "ui/SessionWindows.h"
#include "ui/SettingsPopup.h"
#include "ui/StartGamePopup.h"
#include "ui/StepCompletePopup.h"
#include "ui/TownCompletePopup.h"
#include "ui/WinPopup.h"
#include "ui/WindowController.h"
#include "ui/WindowObject.h"
#include "ui/daily/DailyRewardView.h"
#include "ui/daily/StickyFactorPopup.h"
#include "ui/skins/PricePresentor.h"
#include "ui/skins/Selection.h"
#include "ui/skins/SkinElement.h"
#include "ui/skins/SkinsPopup.h"

namespace ui {

namespace {

// The popup of the finished town.
void RegisterTownCompletePopup(platform::TypeRegistry& registry) {
  registry.Add<TownCompletePopup>()
      .Method("Close", &TownCompletePopup::Close)
      .Method("CloseMute", &TownCompletePopup::CloseMute)
      .Method("FastClose", &TownCompletePopup::FastClose);
}

// The session popups beyond the start, terms and pause popups, the older windows and the bar.
void RegisterSessionPopups(platform::TypeRegistry& registry) {
  // Each chain of Method calls belongs to the Add at its head, so a method placed under the wrong
  // Add would be offered for another type.
  registry.Add<SettingsPopup>()
      .Method("SetSound", &SettingsPopup::SetSound)
      .Method("SetMusic", &SettingsPopup::SetMusic)
      .Method("SetLanguage", &SettingsPopup::SetLanguage)
      .Method("Close", &SettingsPopup::Close);
  registry.Add<WinPopup>()
      .Method("RestartLevel", &WinPopup::RestartLevel)
      .Method("NextLevel", &WinPopup::NextLevel)
      .Method("Close", &WinPopup::Close);
  registry.Add<LosePopup>().Method("RestartLevel", &LosePopup::RestartLevel).Method("Close", &LosePopup::Close);
  registry.Add<BonusLevelPopup>()
      .Method("SetSpecialLevel", &BonusLevelPopup::SetSpecialLevel)
      .Method("NoThanks", &BonusLevelPopup::NoThanks)
      .Method("Close", &BonusLevelPopup::Close);
  // The strings repeat the methods' exact spelling, including the capitals in "UpdateCOunter"; a
  // lookup by name has to use the same letters.
  registry.Add<ChestPopup>()
      .Method("ADSAddKey", &ChestPopup::ADSAddKey)
      .Method("HandleChest", &ChestPopup::HandleChest)
      .Method("UpdateCOunter", &ChestPopup::UpdateCOunter)
      .Method("Close", &ChestPopup::Close);
  registry.Add<Popup_Step_Complete>()
      .Method("Click", &Popup_Step_Complete::Click)
      .Method("Close", &Popup_Step_Complete::Close);
  // This window is dismissed through Deactivate, where the popups above offer Close.
  registry.Add<WInWindow>()
      .Method("DoubleReward", &WInWindow::DoubleReward)
      .Method("RestartLevel", &WInWindow::RestartLevel)
      .Method("NextLevel", &WInWindow::NextLevel)
      .Method("Deactivate", &WInWindow::Deactivate);
  registry.Add<FailWindow>()
      .Method("Initialize", &FailWindow::Initialize)
      .Method("RestartLevel", &FailWindow::RestartLevel)
      .Method("WatchADAndContinue", &FailWindow::WatchADAndContinue)
      .Method("Deactivate", &FailWindow::Deactivate);
  // Added as a type only: SetupProgressbar and UpdateProgressbar have no registered names and are
  // called from C++.
  registry.Add<Progressbar>();
  // Not a type: this hands GameLanguage::Init to the startup hooks under its own name, so
  // registering the ui types is also what arranges for that call.
  platform::StartupHooks::Register("GameLanguage.Init", &GameLanguage::Init);
}

}  // namespace

void RegisterTypes(platform::TypeRegistry& registry) {
  RegisterSessionPopups(registry);
  RegisterTownCompletePopup(registry);
  // ui
  registry.Add<BaseScreen>()
      .Method("CloseCurrentPopup", &BaseScreen::CloseCurrentPopup)
      .Method("CloseCurrentFast", &BaseScreen::CloseCurrentFast);
  registry.Add<GameLogic>();
  // GameScreen is a BaseScreen, yet the two closing methods are listed again, so its own entry
  // offers them beside the methods that open popups.
  registry.Add<GameScreen>()
      .Method("Settings", &GameScreen::Settings)
      .Method("OpenStartGame", &GameScreen::OpenStartGame)
      .Method("OpenLosePopup", &GameScreen::OpenLosePopup)
      .Method("CloseCurrentPopup", &GameScreen::CloseCurrentPopup)
      .Method("CloseCurrentFast", &GameScreen::CloseCurrentFast);
  registry.Add<GenericPopup>()
      .Method("Close", &GenericPopup::Close)
      .Method("CloseMute", &GenericPopup::CloseMute)
      .Method("FastClose", &GenericPopup::FastClose);
  registry.Add<LicensePopup>()
      .Method("OpenURL", &LicensePopup::OpenURL)
      .Method("Accept", &LicensePopup::Accept)
      .Method("Exit", &LicensePopup::Exit)
      .Method("Close", &LicensePopup::Close);
  // The loading routine itself is private; this is the one method of the loader offered by name.
  registry.Add<MainLoader>().Method("StartLoadingGameScene", &MainLoader::StartLoadingGameScene);
  // The quests popup and its views.
  registry.Add<QuestsPopup>().Method("Close", &QuestsPopup::Close);
  // The section, its header and the progress and reward views have no named methods, as C++ calls
  // drive them: the popup starts a section and the section updates the rest.
  registry.Add<QuestsSection>();
  registry.Add<QuestsSectionHeader>();
  // The row's collect action can be bound directly because it checks for itself that the quest is
  // active and completed.
  registry.Add<QuestPresentor>().Method("EarnRewardButton", &QuestPresentor::EarnRewardButton);
  registry.Add<QuestProgressBar>();
  registry.Add<RewardPresentor>();
  // Refresh is left out, since the button calls it on enabling and on quest changes.
  registry.Add<QuestsButton>().Method("Open", &QuestsButton::Open);
  registry.Add<SavingNotice>();
  // Close is not a substitute for the other two: it shuts the popup without raising Pause or
  // Restart, so a control bound to it alone leaves the game's pause state as it was.
  registry.Add<PausePopup>()
      .Method("Resume", &PausePopup::Resume)
      .Method("Home", &PausePopup::Home)
      .Method("Close", &PausePopup::Close);
  // Here the roles are split the other way. Pause and Unpause raise the event without closing, so
  // a control that should do both needs Close as well.
  registry.Add<TutorialPopup>()
      .Method("Pause", &TutorialPopup::Pause)
      .Method("Unpause", &TutorialPopup::Unpause)
      .Method("Close", &TutorialPopup::Close);
  // A config object, not a scene component, though it goes into the same registry.
  registry.Add<PopupsConfig>();
  registry.Add<StartGamePopup>()
      .Method("OpenSettings", &StartGamePopup::OpenSettings)
      .Method("OpenQuestsPopup", &StartGamePopup::OpenQuestsPopup)
      .Method("OpenStickyFactorPopup", &StartGamePopup::OpenStickyFactorPopup)
      .Method("OpenSkinPopup", &StartGamePopup::OpenSkinPopup)
      .Method("Close", &StartGamePopup::Close);
  registry.Add<WindowController>();
  registry.Add<WindowObject>().Method("Deactivate", &WindowObject::Deactivate);

  // ui/skins
  registry.Add<SelectionContext>();
  // Select is the only named method among the selection and price types here; the others are added
  // as plain types.
  registry.Add<SelectionItem>().Method("Select", &SelectionItem::Select);
  registry.Add<FreePriceVisualizer>();
  registry.Add<CurrencyPriceVisualizer>();
  registry.Add<PricePresentor>();
  registry.Add<SkinElement>();
  registry.Add<SkinSelectionButtonPresentor>();
  registry.Add<SkinsPopup>()
      .Method("BuyButton", &SkinsPopup::BuyButton)
      .Method("NextVisual", &SkinsPopup::NextVisual)
      .Method("Close", &SkinsPopup::Close);

  // ui/daily
  registry.Add<DailyRewardView>();
  registry.Add<StickyFactorPopup>()
      .Method("CollectButton", &StickyFactorPopup::CollectButton)
      .Method("Close", &StickyFactorPopup::Close);
}

}  // namespace ui

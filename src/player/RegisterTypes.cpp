/*
 * Registers the player module's types with a platform::TypeRegistry in one call, grouped into
 * camera, input, movement and upgrades. Each Add<T>() enters one type, and the Method calls
 * chained to it tie a text name to a member function of that same type. Taking those member
 * pointers needs the full class definitions, which is why the feature headers are included here.
 * The function keeps no state and runs none of the bound methods. A new player type needs its own
 * Add line to be registered through this function.
 */
#include "player/RegisterTypes.h"

#include "platform/data/TypeRegistry.h"
#include "player/camera/CameraAnimator.h"
#include "player/camera/CameraHolder.h"
#include "player/camera/CameraManager.h"
#include "player/camera/CameraManagerDebug.h"
#include "player/camera/CameraMover.h"
#include "player/camera/CameraRotator.h"
#include "player/camera/CameraState.h"
#include "player/camera/CameraStateShot.h"
#include "player/camera/CameraStateSwitcher.h"
#include "player/camera/FollowTarget.h"
#include "player/camera/VirtualCameraTargetSetter.h"
#include "player/input/FloatingJoystick.h"
#include "player/input/GameInputs.h"
#include "player/input/Joystick.h"
#include "player/input/KeyInputReader.h"
#include "player/input/PauseKeyReader.h"
#include "player/input/SwipeInputProvider.h"
#include "player/input/TapInputProvider.h"
#include "player/input/TorsionInputProvider.h"
#include "player/input/TouchInputReader.h"
#include "player/input/TouchPanel.h"
#include "player/movement/Player.h"
#include "player/movement/PlayerAnimator.h"
#include "player/movement/PlayerCollisionsHandler.h"
#include "player/movement/PlayerConfig.h"
#include "player/movement/PlayerFreeMovement.h"
#include "player/movement/PlayerLogic.h"
#include "player/movement/PlayerMovementLimiter.h"
#include "player/movement/PlayerSetup.h"
#include "player/movement/PlayerTrigger.h"
#include "player/upgrades/IncomeView.h"
#include "player/upgrades/MonoUpgrades.h"
#include "player/upgrades/PlayerAgilityUpgradeBehavior.h"
#include "player/upgrades/PlayerSpeedUpgradeBehavior.h"
#include "player/upgrades/PlayerStrengthUpgradeBehavior.h"
#include "player/upgrades/UpgradableShopItem.h"
#include "player/upgrades/UpgradeRewards.h"
#include "player/upgrades/UpgradeTrigger.h"

namespace player {

// The registry belongs to the caller and is filled in place. Each text name stands apart from the
// C++ identifier beside it: renaming the method in code leaves the string as it was, so the two
// have to be changed, or kept, deliberately.
void RegisterTypes(platform::TypeRegistry& registry) {
  // player/camera
  registry.Add<CameraManager>().Method("Reset", &CameraManager::Reset);
  // A type without a Method call is still registered; it just gets no method bound by name here.
  registry.Add<CameraHolder>();
  registry.Add<CameraState>();
  // Entered separately from CameraState, although its Fields runs the CameraState field list
  // first.
  registry.Add<FollowCameraState>();
  // C++ code calls some of these directly too: CameraAnimator uses Freeze and Unfreeze around a
  // clip, and CameraManagerDebug uses SetNextState and SetPreviousState.
  registry.Add<CameraStateSwitcher>()
      .Method("SetNextState", &CameraStateSwitcher::SetNextState)
      .Method("SetPreviousState", &CameraStateSwitcher::SetPreviousState)
      .Method("SetFirstState", &CameraStateSwitcher::SetFirstState)
      .Method("ResetStates", &CameraStateSwitcher::ResetStates)
      .Method("Freeze", &CameraStateSwitcher::Freeze)
      .Method("Unfreeze", &CameraStateSwitcher::Unfreeze);
  registry.Add<CameraMover>();
  registry.Add<CameraRotator>();
  // EndAnimation called by name is the second way to finish a clip, beside the animator's
  // clipEnded signal. Play, which takes a std::function, gets no name here.
  registry.Add<CameraAnimator>().Method("EndAnimation", &CameraAnimator::EndAnimation);
  registry.Add<CameraManagerDebug>();
  // Declared in CameraManagerDebug.h, so there is no include under its own name.
  registry.Add<CameraSwitcher>();
  registry.Add<CameraStateShot>().Method("Show", &CameraStateShot::Show).Method("Release", &CameraStateShot::Release);
  // The texts repeat the C++ spelling letter for letter, odd capitals included; tidying a string
  // would register a different name.
  registry.Add<FollowTarget>()
      .Method("SetParametersATStart", &FollowTarget::SetParametersATStart)
      .Method("ClearParameters", &FollowTarget::ClearParameters)
      .Method("AAAAASTOP", &FollowTarget::AAAAASTOP);
  registry.Add<VirtualCameraTargetSetter>();
  registry.Add<VirtualCameraResetter>().Method("ResetPosition", &VirtualCameraResetter::ResetPosition);
  registry.Add<LockCameraY>();

  // player/input
  registry.Add<GameInputs>().Method("Disable", &GameInputs::Disable).Method("Enable", &GameInputs::Enable);
  registry.Add<Joystick>();
  // FixedJoystick, like HoldInputProvider and SwipeInputReader below, has no include under its own
  // name and comes in through another header of the list.
  registry.Add<FixedJoystick>();
  registry.Add<FloatingJoystick>();
  registry.Add<KeyInputReader>();
  registry.Add<PauseKeyReader>();
  registry.Add<SwipeInputProvider>();
  registry.Add<TapInputProvider>();
  registry.Add<HoldInputProvider>();
  registry.Add<TorsionInputProvider>();
  registry.Add<TouchInputReader>().Method("SendStartOrPauseCommand", &TouchInputReader::SendStartOrPauseCommand);
  registry.Add<SwipeInputReader>();
  registry.Add<TouchPanel>();

  // player/movement
  registry.Add<Player>();
  registry.Add<PlayerAnimator>().Method("OnMove", &PlayerAnimator::OnMove);
  registry.Add<PlayerCollisionsHandler>();
  registry.Add<PlayerConfig>();
  registry.Add<PlayerFreeMovement>()
      .Method("ApplySpeedModificator", &PlayerFreeMovement::ApplySpeedModificator)
      .Method("ResetSpeedModificator", &PlayerFreeMovement::ResetSpeedModificator);
  registry.Add<PlayerLogic>().Method("OnFail", &PlayerLogic::OnFail);
  registry.Add<PlayerMovementLimiter>();
  registry.Add<PlayerSetup>().Method("ResetPosition", &PlayerSetup::ResetPosition);
  registry.Add<PlayerTrigger>();

  // player/upgrades
  registry.Add<PlayerSpeedUpgradeBehavior>()
      .Method("Upgrade", &PlayerSpeedUpgradeBehavior::Upgrade)
      .Method("Refresh", &PlayerSpeedUpgradeBehavior::Refresh);
  // The three upgrade behaviours bind the same two texts, Upgrade and Refresh, each to its own
  // class. A method name therefore identifies a function only together with its type.
  registry.Add<PlayerStrengthUpgradeBehavior>()
      .Method("Upgrade", &PlayerStrengthUpgradeBehavior::Upgrade)
      .Method("Refresh", &PlayerStrengthUpgradeBehavior::Refresh);
  registry.Add<PlayerAgilityUpgradeBehavior>()
      .Method("Upgrade", &PlayerAgilityUpgradeBehavior::Upgrade)
      .Method("Refresh", &PlayerAgilityUpgradeBehavior::Refresh);
  registry.Add<PlayerSpeedUpgrade>();
  registry.Add<PlayerStrengthUpgrade>();
  registry.Add<PlayerAgilityUpgrade>();
  registry.Add<UpgradeTrigger>()
      .Method("StartUpgrading", &UpgradeTrigger::StartUpgrading)
      .Method("StopUpgrading", &UpgradeTrigger::StopUpgrading);
  registry.Add<IncomeView>()
      .Method("UpdateValue", &IncomeView::UpdateValue)
      .Method("ResetValue", &IncomeView::ResetValue)
      .Method("GetGain", &IncomeView::GetGain)
      .Method("Hide", &IncomeView::Hide);
  registry.Add<MonoUpgrades>().Method("SetCurrentUpgradeIndex", &MonoUpgrades::SetCurrentUpgradeIndex);
  registry.Add<UpgradableShopItem>();
}

}  // namespace player

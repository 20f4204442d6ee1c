/*
 * Declares the enums used as event keys and gives each a name table, which makes it a NamedEnum
 * and so usable in the bus's enum overloads. A key is reduced to its member name without the
 * enum's own name, so equal names in two enums give the same key. A new member needs a row in its
 * table too; without one its key becomes the decimal text of its number.
 */
#pragma once
#include <array>

#include "foundation/events/EnumNames.h"

// Enumerations used as event bus keys. On the bus only the member names count; the numbers
// matter where a field of one of these types is stored in scene or asset data.
namespace foundation {

enum class MainEnumEvent : int {
  NextLevel = 0,
  Restart = 1,
  Win = 2,
  Fail = 3,
  Pause = 4,
  Clear = 5,
  PrepareLevel = 6,
  PreparePlayer = 7,
  PrepareGame = 8,
  GeneratePlayer = 9,
  SetFinishPoint = 10,
};

enum class GameStatesEM : int {
  Paused = 0,
  EndGame = 1,
  StartGame = 2,
  OnWin = 3,
  OnFail = 4,
};

// Lose comes before win here, while GameStatesEM has OnWin before OnFail, so do not convert
// between them by number.
enum class PopupsEnum : int {
  OpenStartGame = 0,
  OpenLosePopup = 1,
  OpenWinPopup = 2,
};

// Clear, PreparePlayer, PrepareLevel and PrepareGame also exist in MainEnumEvent and yield the
// same key text, though the numbers differ: Clear is 0 here and 5 there.
enum class MainEvents : int {
  Clear = 0,
  PreparePlayer = 1,
  PrepareLevel = 2,
  PrepareGame = 3,
  GameStarted = 4,
  GameEnded = 5,
};

enum class GenerateEnumEM : int {
  Generate = 0,
  Update = 1,
  SetPlayer = 2,
};

// A zero-initialised value means StopShake.
enum class CameraEM : int {
  StopShake = 0,
  StartShake = 1,
};

enum class MetaEvents : int {
  UpgradeStarted = 0,
  UpgradeEnded = 1,
  PlayerSpeedUpgraded = 2,
  PlayerAgilityUpgraded = 3,
  PlayerStrengthUpgraded = 4,
};

template <>
struct EnumNameTable<MainEnumEvent> {
  using E = MainEnumEvent;
  // Rows follow the numbers from 0 without gaps, so a name is found directly by index: Win is 2
  // and sits at entries[2]. Raise the count with each new row; too small a count does not compile,
  // and too large a one leaves a blank entry with value 0.
  static constexpr std::array<NamedValue<E>, 11> entries{{
      {E::NextLevel, "NextLevel"},
      {E::Restart, "Restart"},
      {E::Win, "Win"},
      {E::Fail, "Fail"},
      {E::Pause, "Pause"},
      {E::Clear, "Clear"},
      {E::PrepareLevel, "PrepareLevel"},
      {E::PreparePlayer, "PreparePlayer"},
      {E::PrepareGame, "PrepareGame"},
      {E::GeneratePlayer, "GeneratePlayer"},
      {E::SetFinishPoint, "SetFinishPoint"},
  }};
};

template <>
struct EnumNameTable<GameStatesEM> {
  using E = GameStatesEM;
  static constexpr std::array<NamedValue<E>, 5> entries{{
      {E::Paused, "Paused"},
      {E::EndGame, "EndGame"},
      {E::StartGame, "StartGame"},
      {E::OnWin, "OnWin"},
      {E::OnFail, "OnFail"},
  }};
};

template <>
struct EnumNameTable<PopupsEnum> {
  using E = PopupsEnum;
  static constexpr std::array<NamedValue<E>, 3> entries{{
      {E::OpenStartGame, "OpenStartGame"},
      {E::OpenLosePopup, "OpenLosePopup"},
      {E::OpenWinPopup, "OpenWinPopup"},
  }};
};

template <>
struct EnumNameTable<MainEvents> {
  using E = MainEvents;
  // PreparePlayer precedes PrepareLevel, the reverse of MainEnumEvent, because rows follow this
  // enum's own numbers.
  static constexpr std::array<NamedValue<E>, 6> entries{{
      {E::Clear, "Clear"},
      {E::PreparePlayer, "PreparePlayer"},
      {E::PrepareLevel, "PrepareLevel"},
      {E::PrepareGame, "PrepareGame"},
      {E::GameStarted, "GameStarted"},
      {E::GameEnded, "GameEnded"},
  }};
};

template <>
struct EnumNameTable<GenerateEnumEM> {
  using E = GenerateEnumEM;
  static constexpr std::array<NamedValue<E>, 3> entries{{
      {E::Generate, "Generate"},
      {E::Update, "Update"},
      {E::SetPlayer, "SetPlayer"},
  }};
};

template <>
struct EnumNameTable<CameraEM> {
  using E = CameraEM;
  static constexpr std::array<NamedValue<E>, 2> entries{{
      {E::StopShake, "StopShake"},
      {E::StartShake, "StartShake"},
  }};
};

template <>
struct EnumNameTable<MetaEvents> {
  using E = MetaEvents;
  static constexpr std::array<NamedValue<E>, 5> entries{{
      {E::UpgradeStarted, "UpgradeStarted"},
      {E::UpgradeEnded, "UpgradeEnded"},
      {E::PlayerSpeedUpgraded, "PlayerSpeedUpgraded"},
      {E::PlayerAgilityUpgraded, "PlayerAgilityUpgraded"},
      {E::PlayerStrengthUpgraded, "PlayerStrengthUpgraded"},
  }};
};

}  // namespace foundation

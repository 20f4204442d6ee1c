/*
 * Feeds a script into the input queue on unscaled time. The constructor registers Feed with the
 * input system, and each call advances the clock and pushes the entries that have come due, with
 * _next marking the first one not yet pushed. Play calls Stop before it replaces the script, so
 * fingers held by the old one are cancelled first.
 */
#include "platform/input/TouchScriptPlayer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

TouchScriptPlayer::TouchScriptPlayer(Engine& engine) : _input(engine.Service<InputSystem>()) {
  _feederToken = _input.AddFeeder([this] { Feed(); });
}

// The feeder captures this, so it has to be removed before the player is gone.
TouchScriptPlayer::~TouchScriptPlayer() { _input.RemoveFeeder(_feederToken); }

TouchScriptPlayer& TouchScriptPlayer::Start(Engine& engine, TouchScript script) {
  auto& player = engine.Service<TouchScriptPlayer>();
  player.Play(std::move(script));
  return player;
}

TouchScriptPlayer& TouchScriptPlayer::Start(Engine& engine, const std::string& path) {
  return Start(engine, TouchScript::Load(path));
}

void TouchScriptPlayer::Play(TouchScript script) {
  Stop();
  _script = std::move(script);
  _next = 0;
  _elapsed = 0.0;
  _playing = true;
  Log::Debug("Touch script " + _script.source() + ": playing " + std::to_string(_script.entries().size()) + " events");
}

// The cancels are only queued here and take effect when the input system applies them. They share
// the position of the last event pushed, whichever finger it was for.
void TouchScriptPlayer::Stop() {
  for (int id : _held) _input.Push(PointerEvent{PointerPhase::Cancel, id, _lastPosition});
  _held.clear();
  _playing = false;
}

// Each axis scales on its own: reference (540, 960) on a 720×1280 screen gives (360, 640).
Vec2 TouchScriptPlayer::ToScreen(Vec2 reference, Vec2 screen) {
  return reference * screen / TouchScript::ReferenceResolution;
}

void TouchScriptPlayer::Feed() {
  if (!_playing) return;
  _elapsed += Time::unscaledDeltaTime();
  // Times are compared with a little slack, so an entry at 0.1 s is due on the sixth 1/60 s frame
  // although six float deltas add up to slightly less.
  constexpr double kSlack = 1e-6;
  const auto& entries = _script.entries();
  const Vec2 screen = _input.screenSize();
  while (_next < entries.size() && entries[_next].t <= _elapsed + kSlack) {
    const TouchScript::Entry& e = entries[_next++];
    const Vec2 position = ToScreen(e.position, screen);
    _input.Push(PointerEvent{e.phase, e.id, position});
    _lastPosition = position;
    if (e.phase == PointerPhase::Down)
      _held.push_back(e.id);
    else if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel)
      std::erase(_held, e.id);
  }
  // Fingers the script never lifted stay in _held, so a later Stop still cancels them.
  if (finished()) _playing = false;
}

}  // namespace platform

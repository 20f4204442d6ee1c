#include "loot/currency/CanvasAnimator.h"

#include <algorithm>
#include <cmath>

#include "loot/currency/CollectableCurrency.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace loot {

platform::Ref<CanvasAnimator> CanvasAnimator::_instance;

void CanvasAnimator::Awake() { _instance = platform::Ref<CanvasAnimator>(this); }

void CanvasAnimator::SetCameras(platform::Camera* game, platform::Camera* ui) {
  _gameCamera = platform::Ref<platform::Camera>(game);
  _uiCamera = platform::Ref<platform::Camera>(ui);
}

void CanvasAnimator::MoveTo(platform::Behaviour* source, std::function<void()> onComplete) {
  if (_hudCoin && FlyOnHud(source, onComplete)) return;
  auto animation = std::make_shared<CanvasMovementAnimation>(_parameters, this, source, std::move(onComplete));
  _animations.push_back(animation);
  CanvasMovementAnimation::Start(animation);
}

std::optional<platform::Vec3> CanvasAnimator::GetWorldPosition() const {
  platform::Transform* target = _target.Get();
  platform::Camera* game = _gameCamera ? _gameCamera.Get() : platform::Camera::main();
  if (!target || !game) return std::nullopt;
  // A UI element's position follows its layout; reading its corners brings it up to date.
  if (auto* rect = dynamic_cast<platform::RectTransform*>(target)) rect->GetWorldCorners();
  const platform::Vec3 world = target->position();
  const platform::Vec3 screen = _uiCamera ? _uiCamera->WorldToScreenPoint(world) : world;
  return game->ScreenPointToRay(screen).GetPoint(_parameters.Distance);
}

platform::RectTransform* CanvasAnimator::TakeHudCoin() {
  while (!_idleHudCoins.empty()) {
    platform::RectTransform* coin = _idleHudCoins.back().Get();
    _idleHudCoins.pop_back();
    if (coin) return coin;
  }
  platform::RectTransform* prototype = _hudCoin.Get();
  platform::Transform* parent = transform()->parent() ? transform()->parent() : transform();
  platform::GameObject* copy = platform::Engine::Current().Instantiate(prototype->gameObject(), parent);
  return copy ? dynamic_cast<platform::RectTransform*>(copy->transform()) : nullptr;
}

bool CanvasAnimator::IsFlyingOnHud(const platform::Behaviour* source) const {
  for (const HudFlight& flight : _hudFlightSlots)
    if (flight.underWay && flight.source.Get() == source) return true;
  return false;
}

std::uint32_t CanvasAnimator::FreeHudFlightSlot() {
  for (std::size_t i = 0; i < _hudFlightSlots.size(); ++i)
    if (!_hudFlightSlots[i].underWay) return static_cast<std::uint32_t>(i);
  _hudFlightSlots.emplace_back();
  return static_cast<std::uint32_t>(_hudFlightSlots.size() - 1);
}

bool CanvasAnimator::FlyOnHud(platform::Behaviour* source, std::function<void()>& onComplete) {
  platform::Transform* target = _target.Get();
  platform::Camera* game = _gameCamera ? _gameCamera.Get() : platform::Camera::main();
  // Only an overlay canvas, whose world units are screen pixels, takes the coin images.
  if (!source || !target || !game || !_hudCoin || _uiCamera) return false;
  // Taken again while its image flies (its own collection after 5 s): the image under way lands
  // for both, and the completion stored last is the one that sells it.
  if (IsFlyingOnHud(source)) return true;
  const platform::Vec3 start = game->WorldToScreenPoint(source->transform()->position());
  if (start.z < 0.f) return false;  // behind the camera: the world flight brings it into view
  platform::RectTransform* coin = TakeHudCoin();
  if (!coin) return false;
  if (auto* rect = dynamic_cast<platform::RectTransform*>(target)) rect->GetWorldCorners();
  const platform::Vec3 destination = target->position();
  coin->gameObject()->SetActive(true);
  coin->SetLocalScale(_hudCoin->localScale());
  coin->SetPosition(platform::Vec3(start.x, start.y, destination.z));
  if (auto* pickup = dynamic_cast<CollectableCurrency*>(source); pickup && pickup->Root)
    pickup->Root->DisableInstantly();
  ++_hudFlights;
  const std::uint32_t slot = FreeHudFlightSlot();
  HudFlight& flight = _hudFlightSlots[slot];
  flight.coin = platform::Ref<platform::RectTransform>(coin);
  flight.source = platform::Ref<platform::Behaviour>(source);
  flight.onComplete = std::move(onComplete);
  flight.underWay = true;
  // Tied to the animator as well: the landing runs only while both the image and the animator live.
  platform::Tween::Move(coin, destination, _hudFlightTime)
      .SetEase(platform::Ease::InQuad)
      .SetTarget(this)
      .OnComplete([this, slot] { LandOnHud(slot); });
  return true;
}

void CanvasAnimator::LandOnHud(std::uint32_t slot) {
  HudFlight& flight = _hudFlightSlots[slot];
  --_hudFlights;
  flight.underWay = false;
  // Taken out first: the completion may start another flight, which may grow the slots.
  std::function<void()> done = std::move(flight.onComplete);
  flight.onComplete = nullptr;
  const bool sourceAlive = flight.source.Get() != nullptr;
  flight.source.Reset();
  if (platform::RectTransform* landed = flight.coin.Get()) {
    landed->gameObject()->SetActive(false);
    _idleHudCoins.push_back(flight.coin);
  }
  flight.coin.Reset();
  if (done && sourceAlive) done();
}

void CanvasAnimator::Fields(platform::FieldVisitor& v) {
  v.Field("_target", _target);
  v.Field("_gameCamera", _gameCamera);
  v.Field("_uiCamera", _uiCamera);
  v.Field("_parameters", _parameters);
  v.Field("_hudCoin", _hudCoin);
  v.FieldNotNegative("_hudFlightTime", _hudFlightTime);
}

CanvasMovementAnimation::CanvasMovementAnimation(const MovementAnimationParameters& parameters,
                                                 CanvasAnimator* positionProvider, platform::Behaviour* source,
                                                 std::function<void()> onComplete)
    : _parameters(parameters),
      _positionProvider(positionProvider),
      _mover(source ? source->transform() : nullptr),
      _source(source),
      _onComplete(std::move(onComplete)) {}

void CanvasMovementAnimation::Start(const std::shared_ptr<CanvasMovementAnimation>& animation) {
  platform::Behaviour* source = animation->_source.Get();
  if (!source) return;
  animation->_routine = source->StartRoutine(Fly(animation));
}

void CanvasMovementAnimation::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (platform::Behaviour* source = _source.Get()) {
    source->StopRoutine(_routine);
    source->StopAllRoutines();
  }
  _positionProvider.Reset();
  _mover.Reset();
  _source.Reset();
  _onComplete = nullptr;
}

platform::Routine CanvasMovementAnimation::Fly(std::shared_ptr<CanvasMovementAnimation> self) {
  while (!self->_disposed) {
    platform::Transform* mover = self->_mover.Get();
    if (!mover) break;
    const CanvasAnimator* provider = self->_positionProvider.Get();
    const std::optional<platform::Vec3> destination = provider ? provider->GetWorldPosition() : std::nullopt;
    // Nowhere to fly (no counter or camera): arrive at once rather than never.
    const platform::Vec3 position = mover->position();
    const platform::Vec3 dest = destination.value_or(position);
    // Only x decides arrival; the approach is exponential, so x always gets there.
    if (std::fabs(dest.x - position.x) < self->_parameters.StopDistance || !destination) {
      if (auto onComplete = self->_onComplete) onComplete();
      break;
    }
    // Capped at the whole way, so a long frame lands on the destination instead of overshooting.
    const float share =
        std::min(self->_parameters.Distance * self->_parameters.Speed * platform::Time::deltaTime(), 1.f);
    mover->SetPosition(position + (dest - position) * share);
    co_await platform::NextFrame{};
  }
  self->Dispose();
}

}  // namespace loot

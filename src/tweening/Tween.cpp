/*
 * Keeps a tween's run flags and its place on a driver's list. Init creates the flags and callbacks
 * and subscribes; Start and Stop then just flip a flag, and the tween stays on its list until
 * Unsubscribe or destruction.
 */
#include "tweening/Tween.h"

#include "tweening/TweenService.h"

namespace tweening {

// The driver was given this object's address, so the tween has to leave the list before its memory
// goes.
Tween::~Tween() { Unsubscribe(); }

// Unsubscribing first matters because Subscribe does nothing for a tween that is already on a
// list. Callbacks set earlier are dropped here, so set them after Init.
void Tween::Init(tweening::UpdateType type, std::function<void()>) {
  Unsubscribe();
  UpdateType = type;
  _callbacks.emplace();
  _states = TweenStates{};
  Subscribe();
}

void Tween::Subscribe() {
  if (_subscribed) return;
  _subscribedType = UpdateType;
  _subscribed = TweenService::AddTween(*this);
}

void Tween::Unsubscribe() {
  if (!_subscribed) return;
  // Removed from the driver it was added to, even if UpdateType has changed since.
  TweenService::RemoveTween(*this, _subscribedType);
  _subscribed = false;
}

// Without effect before Init, when there are no flags yet. Paused is left alone, so a paused tween
// is still not running after this.
void Tween::Start() {
  if (_states && !_states->Started) _states->Started = true;
}

void Tween::Stop() {
  if (_states && _states->Started) _states->Started = false;
}

Tween& Tween::SetOnComplete(std::function<void()> callback) {
  if (!_callbacks) _callbacks.emplace();
  _callbacks->SetOnComplete(std::move(callback));
  return *this;
}

Tween& Tween::SetOnCancel(std::function<void()> callback) {
  if (!_callbacks) _callbacks.emplace();
  _callbacks->SetOnCancel(std::move(callback));
  return *this;
}

void Tween::Fields(platform::FieldVisitor& v) {
  v.Field("Speed", Speed);
  v.Field("UpdateType", UpdateType);
}

std::unique_ptr<TweenBuilder> TweenBuilder::Create(const TweenBuilder*) {
  return std::unique_ptr<TweenBuilder>(new TweenBuilder(std::make_unique<Tween>()));
}

TweenBuilder* TweenBuilder::OnComplete(TweenBuilder* builder, const std::function<void()>&) { return builder; }

}  // namespace tweening

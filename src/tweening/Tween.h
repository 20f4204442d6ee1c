#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"
#include "tweening/ITweenable.h"

namespace tweening {

// A game tween: a plain record serialised inside a scene component and advanced by the driver of
// its UpdateType. Its flags and callbacks exist from Init on.
class Tween : public platform::Reflected, public ITweenable, public IMainTweenUpdateSubscriber {
  PT_REFLECT(tweening, Tween)

 public:
  class TweenStates {
   public:
    bool Started = false;
    bool Paused = false;
    bool Active() const { return Started && !Paused; }
  };

  class TweenCallbacks {
   public:
    const std::function<void()>& Completed() const { return _completed; }
    const std::function<void()>& Canceled() const { return _canceled; }
    void SetOnComplete(std::function<void()> callback) { _completed = std::move(callback); }
    void SetOnCancel(std::function<void()> callback) { _canceled = std::move(callback); }

   private:
    std::function<void()> _completed;
    std::function<void()> _canceled;
  };

  Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  ~Tween() override;

  float Speed = 0.f;
  tweening::UpdateType UpdateType = TweenDefaultPreferences::DefaultUpdate;

  // Resets the flags and callbacks and routes the tween to its driver. A tween already routed is
  // moved to the driver of `type` instead of being added twice.
  void Init(tweening::UpdateType type, std::function<void()> onComplete = nullptr);
  void Subscribe() override;
  void Unsubscribe() override;
  bool IsSubscribed() const { return _subscribed; }

  void Start() override;
  void Stop() override;
  void Update() override {}
  bool IsRunning() const override { return _states && _states->Active(); }
  tweening::UpdateType GetUpdateType() const override { return UpdateType; }

  // Null before Init.
  TweenStates* States() { return _states ? &*_states : nullptr; }
  TweenCallbacks* Callbacks() { return _callbacks ? &*_callbacks : nullptr; }

  Tween& SetOnComplete(std::function<void()> callback);
  Tween& SetOnCancel(std::function<void()> callback);

  void Fields(platform::FieldVisitor& v) override;

 private:
  // Kept in the tween itself: a driver's pass reads the flags of every tween.
  std::optional<TweenStates> _states;
  std::optional<TweenCallbacks> _callbacks;
  bool _subscribed = false;
  tweening::UpdateType _subscribedType = TweenDefaultPreferences::DefaultUpdate;
};

// A tween between two values of one type.
template <class DriverValueType>
class TypedTween : public Tween {
 public:
  DriverValueType From{};
  DriverValueType To{};
  DriverValueType Current{};

  TypedTween& SetFrom(DriverValueType v) {
    From = v;
    return *this;
  }
  TypedTween& Finalize(DriverValueType v) {
    To = v;
    return *this;
  }
};

// A typed tween that drives a component of ComponentType.
template <class DriverValueType, class ComponentType>
class TweenComponent : public TypedTween<DriverValueType> {};

class TweenBuilder {
 public:
  static std::unique_ptr<TweenBuilder> Create(const TweenBuilder* builder);
  static TweenBuilder* OnComplete(TweenBuilder* builder, const std::function<void()>& callback);

 private:
  explicit TweenBuilder(std::unique_ptr<Tween> tween) : _tween(std::move(tween)) {}
  std::unique_ptr<Tween> _tween;
};

}  // namespace tweening

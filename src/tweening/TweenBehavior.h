#pragma once
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "tweening/Tween.h"

namespace tweening {

// Runs one tween from the scene on the driver of `UpdateType`. The driver is the tween's one clock:
// the behaviour itself does not advance it again every frame.
class TweenBehavior : public platform::Behaviour, public ITweenable {
  PT_REFLECT(tweening, TweenBehavior)

 public:
  bool AutoStart = true;

  void Awake() override;
  // On first activation: routes the tween to its driver and, with AutoStart, starts it.
  void Start() override;
  // Stops the tween and disables the behaviour.
  void Stop() override;
  // The driver advances the tween; this per-frame callback adds nothing.
  void Update() override {}
  // A running tween pauses while the behaviour is disabled or its object inactive.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool IsRunning() const override { return _tween && _tween->IsRunning(); }
  tweening::UpdateType GetUpdateType() const override { return _updateType; }

  Tween* GetTween() const { return _tween.get(); }
  void SetTween(std::unique_ptr<Tween> tween) { _tween.reset(std::move(tween)); }
  void SetUpdateType(tweening::UpdateType type) { _updateType = type; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Poly<Tween> _tween;
  tweening::UpdateType _updateType = TweenDefaultPreferences::DefaultUpdate;
  bool _refused = false;
  bool _resumeOnEnable = false;
};

// Runs several tweens on one update type.
class CompositeTweenBehavior : public platform::Behaviour, public ITweenable {
  PT_REFLECT(tweening, CompositeTweenBehavior)

 public:
  void Awake() override;
  void Start() override;
  void Stop() override;
  void Update() override {}
  void OnDestroy() override;
  bool IsRunning() const override;
  tweening::UpdateType GetUpdateType() const override { return _updateType; }

  std::vector<platform::Poly<Tween>>& Tweens() { return _tweens; }
  void SetUpdateType(tweening::UpdateType type) { _updateType = type; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<platform::Poly<Tween>> _tweens;
  tweening::UpdateType _updateType = TweenDefaultPreferences::DefaultUpdate;
  bool _refused = false;
};

}  // namespace tweening

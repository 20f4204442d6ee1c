#pragma once
#include "platform/routines/RoutineHandle.h"
#include "player/input/InputProviderBase.h"

namespace player {

// Each tap raises Value for minumumTapDuration seconds (sensitivity × multiplier per frame),
// then clears it.
class TapInputProvider : public InputProviderBase<float> {
  PT_REFLECT(player, TapInputProvider)

 public:
  float GetTapDuration() const { return minumumTapDuration; }
  void SetTapDuration(float value) { minumumTapDuration = value; }
  float GetTapMultiplier() const { return _tapSensetivityMultiplier; }
  void SetTapMultiplier(float value) { _tapSensetivityMultiplier = value; }

  void UpdateValue() override { OnTap(); }
  virtual void OnTap();

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void StopIncrease();

  float minumumTapDuration = 0.1f;
  float _tapSensetivityMultiplier = 1.f;

 private:
  platform::Routine Increase();

  platform::RoutineHandle _increase;
};

// A tap behaves as above; holding longer than the tap duration adds sensitivity × hold
// multiplier every frame until release.
class HoldInputProvider : public TapInputProvider {
  PT_REFLECT(player, HoldInputProvider)

 public:
  float GetHoldMultiplier() const { return _holdSensetivityMultiplier; }
  void SetHoldMultiplier(float value) { _holdSensetivityMultiplier = value; }
  bool IsHeld() const { return _isHeld; }

  void OnPonterDown() override;
  void OnTap() override;
  void UpdateValue() override;
  void ClearInput() override;

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  float _holdSensetivityMultiplier = 1.f;
  bool _isHeld = false;
  float _pressedTime = 0.f;
};

}  // namespace player

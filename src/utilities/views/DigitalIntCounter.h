#pragma once
#include <cstdint>
#include <string>

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "utilities/views/IntCounterView.h"

namespace utilities {

// A rolling number: UpdateValue steps the shown value towards the new one by _step per frame, or
// by more when that would take longer than kMaxRollFrames frames (so any jump, up to the whole
// 64-bit range, ends within that many frames).
// The digits follow _format ("000000": six digits with leading zeros); with _trimZeros the
// leading zeros are dropped, and digits that come out empty read "0" (so 0 with a prefix "$"
// reads "$0").
class DigitalIntCounter : public IntCounterView {
  PT_REFLECT(utilities, DigitalIntCounter)

 public:
  static constexpr std::int64_t kMaxRollFrames = 120;

  // Shows the value at once and stops a roll in progress.
  void SetValue(std::int64_t value) override;
  // Rolls from the shown value to `value`. A roll in progress is replaced, not stacked, so the
  // shown value always ends at the latest target. A counter that is inactive or disabled cannot
  // roll and shows the value at once.
  void UpdateValue(std::int64_t value) override;
  void SetTextToComponent(const std::string& text);

  // The text for a value: Prefix + formatted digits + Postfix.
  std::string Format(std::int64_t value) const;

  std::int64_t currentValue() const { return _currentValue; }
  std::int64_t targetValue() const { return _targetValue; }
  bool isRolling() const;

  void SetTarget(platform::Text* text) { _target = platform::Ref<platform::Text>(text); }
  void SetFormat(std::string format) { _format = std::move(format); }
  void SetStep(int step) { _step = step; }
  void SetTrimZeros(bool trim) { _trimZeros = trim; }

  // A roll cut short by a disable resumes when the counter is enabled again.
  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Routine Roll();
  void StartRoll();

  platform::Ref<platform::Text> _target;
  std::string _format = "000000";
  int _step = 1;  // used as at least 1, so a roll always ends
  bool _trimZeros = false;
  std::int64_t _currentValue = 0;
  std::int64_t _targetValue = 0;
  platform::RoutineHandle _roll;
};

}  // namespace utilities

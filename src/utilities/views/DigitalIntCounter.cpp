/*
 * Rolls a displayed integer towards a target with one routine that advances once per frame.
 * UpdateValue records the target and either jumps there through SetValue or starts Roll, which
 * moves _currentValue until it equals _targetValue. OnEnable compares the same two values to pick
 * up an interrupted roll.
 */
#include "utilities/views/DigitalIntCounter.h"

#include <algorithm>
#include <cstdint>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/text/Numbers.h"

namespace utilities {

std::string DigitalIntCounter::Format(std::int64_t value) const {
  std::string digits = platform::FormatInteger(value, _format);
  if (_trimZeros) {
    // Zeros after the sign go too: -000042 reads -42.
    const std::size_t start = (!digits.empty() && digits.front() == '-') ? 1 : 0;
    // 000042 has its first kept digit at index 4 and becomes 42; 000000 has none, so every digit
    // is erased and the check below supplies the 0.
    const std::size_t firstKept = digits.find_first_not_of('0', start);
    digits.erase(start, (firstKept == std::string::npos ? digits.size() : firstKept) - start);
  }
  if (digits.empty() || digits == "-") digits = "0";
  return Prefix + digits + Postfix;
}

void DigitalIntCounter::SetTextToComponent(const std::string& text) {
  if (_target) _target->SetText(text);
}

void DigitalIntCounter::SetValue(std::int64_t value) {
  StopRoutine(_roll);
  _roll = {};
  _currentValue = value;
  _targetValue = value;
  SetTextToComponent(Format(value));
}

void DigitalIntCounter::UpdateValue(std::int64_t value) {
  _targetValue = value;
  if (!isActiveAndEnabled() || gameObject()->isConstructing()) {
    SetValue(value);
    return;
  }
  StartRoll();
}

bool DigitalIntCounter::isRolling() const {
  platform::Engine* engine = platform::Engine::TryCurrent();
  return engine && engine->routines().IsRunning(_roll);
}

void DigitalIntCounter::StartRoll() {
  // Two live rolls would both step _currentValue, so the old one stops first.
  StopRoutine(_roll);
  _roll = StartRoutine(Roll());
}

void DigitalIntCounter::OnEnable() {
  if (_currentValue != _targetValue) StartRoll();
}

platform::Routine DigitalIntCounter::Roll() {
  // The gap as an unsigned number: from the lowest value to the highest it exceeds int64.
  const std::uint64_t gap = _currentValue < _targetValue
                                ? static_cast<std::uint64_t>(_targetValue) - static_cast<std::uint64_t>(_currentValue)
                                : static_cast<std::uint64_t>(_currentValue) - static_cast<std::uint64_t>(_targetValue);
  // Rounds gap / kMaxRollFrames up without adding to gap, which could wrap near the top of the
  // range: a gap of 1000 gives 999 / 120 + 1 = 9 per frame, done in 112 steps.
  const auto needed = static_cast<std::int64_t>(gap == 0 ? 0 : (gap - 1) / kMaxRollFrames + 1);
  const std::int64_t step = std::max<std::int64_t>({_step, 1, needed});
  while (_currentValue != _targetValue) {
    // Clamping to the target makes the last step land exactly, which the loop needs to end: from
    // 95 to 100 with step 9, 104 becomes 100.
    _currentValue = _currentValue < _targetValue ? std::min(platform::SaturatingAdd(_currentValue, step), _targetValue)
                                                 : std::max(platform::SaturatingSub(_currentValue, step), _targetValue);
    SetTextToComponent(Format(_currentValue));
    co_await platform::NextFrame{};
  }
}

void DigitalIntCounter::Fields(platform::FieldVisitor& v) {
  IntCounterView::Fields(v);
  v.Field("_target", _target);
  v.Field("_format", _format);
  v.Field("_step", _step);
  v.Field("_trimZeros", _trimZeros);
  v.Field("_currentValue", _currentValue);
  v.Field("_targetValue", _targetValue);
}

}  // namespace utilities

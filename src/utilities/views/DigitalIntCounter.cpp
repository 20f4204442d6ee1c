#include "utilities/views/DigitalIntCounter.h"

#include <algorithm>
#include <cstdint>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/text/Numbers.h"

namespace utilities {

std::string DigitalIntCounter::Format(int value) const {
  std::string digits = platform::FormatInteger(value, _format);
  if (_trimZeros) {
    // Zeros after the sign go too: -000042 reads -42.
    const std::size_t start = (!digits.empty() && digits.front() == '-') ? 1 : 0;
    const std::size_t firstKept = digits.find_first_not_of('0', start);
    digits.erase(start, (firstKept == std::string::npos ? digits.size() : firstKept) - start);
  }
  if (digits.empty() || digits == "-") digits = "0";
  return Prefix + digits + Postfix;
}

void DigitalIntCounter::SetTextToComponent(const std::string& text) {
  if (_target) _target->SetText(text);
}

void DigitalIntCounter::SetValue(int value) {
  StopRoutine(_roll);
  _roll = {};
  _currentValue = value;
  _targetValue = value;
  SetTextToComponent(Format(value));
}

void DigitalIntCounter::UpdateValue(int value) {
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
  StopRoutine(_roll);
  _roll = StartRoutine(Roll());
}

void DigitalIntCounter::OnEnable() {
  if (_currentValue != _targetValue) StartRoll();
}

platform::Routine DigitalIntCounter::Roll() {
  while (_currentValue != _targetValue) {
    const std::int64_t step = std::max(_step, 1);
    const std::int64_t current = _currentValue;
    const std::int64_t target = _targetValue;
    _currentValue =
        static_cast<int>(current < target ? std::min(current + step, target) : std::max(current - step, target));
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

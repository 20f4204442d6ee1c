#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"

namespace utilities {

// A number display (64-bit values). UpdateValue may animate towards the value; SetValue shows it
// at once.
class IntCounterView : public platform::Behaviour {
  PT_REFLECT(utilities, IntCounterView)

 public:
  std::string Prefix;
  std::string Postfix;

  virtual void UpdateValue(std::int64_t value) = 0;
  virtual void SetValue(std::int64_t value) = 0;

  // Prefix + the decimal value + Postfix.
  std::string PrepareValue(std::int64_t value) const;

  void Fields(platform::FieldVisitor& v) override;
};

// Writes every value straight into a text.
class DirectIntCounterView : public IntCounterView {
  PT_REFLECT(utilities, DirectIntCounterView)

 public:
  void UpdateValue(std::int64_t value) override { SetValue(value); }
  void SetValue(std::int64_t value) override;

  void SetTarget(platform::Text* text) { _target = platform::Ref<platform::Text>(text); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::Text> _target;
};

}  // namespace utilities

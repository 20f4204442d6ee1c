#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"

namespace utilities {

// A number display. UpdateValue may animate towards the value; SetValue shows it at once.
class IntCounterView : public platform::Behaviour {
  PT_REFLECT(utilities, IntCounterView)

 public:
  std::string Prefix;
  std::string Postfix;

  virtual void UpdateValue(int value) = 0;
  virtual void SetValue(int value) = 0;

  // Prefix + the decimal value + Postfix.
  std::string PrepareValue(int value) const;

  void Fields(platform::FieldVisitor& v) override;
};

// Writes every value straight into a text.
class DirectIntCounterView : public IntCounterView {
  PT_REFLECT(utilities, DirectIntCounterView)

 public:
  void UpdateValue(int value) override { SetValue(value); }
  void SetValue(int value) override;

  void SetTarget(platform::Text* text) { _target = platform::Ref<platform::Text>(text); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::Text> _target;
};

}  // namespace utilities

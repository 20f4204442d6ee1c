/*
 * Defines assets that raise typed events and assets that hold one shared value. The bool and int
 * events also store a value: Invoke with an argument raises that argument, Invoke without one
 * raises the stored value.
 */
#pragma once
#include "foundation/assets/GameEventBase.h"
#include "foundation/events/Void.h"
#include "platform/data/FieldCodecs.h"

namespace foundation {

class BoolEvent : public GameEventBase<bool> {
  PT_REFLECT(foundation, BoolEvent)

 public:
  using GameEventBase<bool>::Invoke;
  // This overload hides the base Invoke, which is why the using declaration is needed to keep both
  // callable.
  void Invoke() { GameEventBase<bool>::Invoke(_value); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_value", _value); }

 private:
  bool _value = false;
};

class IntEvent : public GameEventBase<int> {
  PT_REFLECT(foundation, IntEvent)

 public:
  using GameEventBase<int>::Invoke;
  // With _value at 7, Invoke() raises 7 and Invoke(3) raises 3 without storing it.
  void Invoke() { GameEventBase<int>::Invoke(_value); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_value", _value); }

 private:
  int _value = 0;
};

class VoidEvent : public GameEventBase<Void> {
  PT_REFLECT(foundation, VoidEvent)

 public:
  using GameEventBase<Void>::Invoke;
  void Invoke() { GameEventBase<Void>::Invoke(Void{}); }
};

// Shared values set in data or by code; every holder of the asset sees changes.
template <class T>
class GameVariableBase : public platform::Object {
 public:
  // A plain member: writing it notifies nobody, so holders must read it again.
  T Value{};
  void Fields(platform::FieldVisitor& v) override { v.Field("Value", Value); }
};

class FloatVariable : public GameVariableBase<float> {
  PT_REFLECT(foundation, FloatVariable)
};

class IntVariable : public GameVariableBase<int> {
  PT_REFLECT(foundation, IntVariable)
};

}  // namespace foundation

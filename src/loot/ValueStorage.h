#pragma once
#include <memory>

#include "loot/GenericStorage.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace loot {

template <class T>
class ValueStorageParameters {
 public:
  virtual ~ValueStorageParameters() = default;
  virtual T InitialValue() const = 0;
  virtual T MinValue() const = 0;
  virtual T MaxValue() const = 0;
};

// A storage of one amount in a reactive cell. Usable after its owner called Init.
template <class T>
class ValueStorage : public GenericStorage<T> {
 public:
  ~ValueStorage() override { _emptyLink.Dispose(); }

  // The amount; absent before Init.
  std::unique_ptr<platform::ReactiveProperty<T>> Amount;
  // True while the amount is at or below the minimum; absent before Init. (Read by nothing in
  // the game itself; kept for views.)
  std::unique_ptr<platform::ReactiveProperty<bool>> IsEmptyReactive;

  virtual int Capacity() const = 0;
  virtual T NormalizedValue() const = 0;

  // Takes the three numbers of `parameters` (a copy: the storage never points into its owner),
  // starts the amount at the clamped initial value, then runs OnInit.
  void Init(const ValueStorageParameters<T>& parameters) {
    _parameters = std::make_unique<Fixed>(parameters.InitialValue(), parameters.MinValue(), parameters.MaxValue());
    _emptyLink.Dispose();
    Amount = std::make_unique<platform::ReactiveProperty<T>>(_parameters->InitialValue());
    IsEmptyReactive = std::make_unique<platform::ReactiveProperty<bool>>(true);
    _emptyLink =
        Amount->Subscribe([this](const T& value) { IsEmptyReactive->SetValue(!(value > _parameters->MinValue())); });
    SetValueInternal(_parameters->InitialValue());
    OnInit();
  }
  // Does nothing before Init; otherwise stores the clamped value.
  void SetValueInternal(T value) {
    if (!_parameters || !Amount) return;
    Amount->SetValue(ClampValue(value));
  }

 protected:
  // Null before Init.
  const ValueStorageParameters<T>* Parameters() const { return _parameters.get(); }
  T AmountValue() const { return Amount ? Amount->Value() : T{}; }
  void SetAmount(T value) {
    if (Amount) Amount->SetValue(value);
  }
  virtual void OnInit() {}
  virtual T ClampValue(T value) const = 0;

 private:
  class Fixed final : public ValueStorageParameters<T> {
   public:
    Fixed(T initial, T min, T max) : _initial(initial), _min(min), _max(max) {}
    T InitialValue() const override { return _initial; }
    T MinValue() const override { return _min; }
    T MaxValue() const override { return _max; }

   private:
    T _initial, _min, _max;
  };

  std::unique_ptr<Fixed> _parameters;
  platform::Disposable _emptyLink;
};

}  // namespace loot

#pragma once
#include <memory>
#include <string>

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

// An owned polymorphic value embedded in a record (a price, a reward, a level extension...),
// written in data with a "type" tag: { "type": "CurrencyPrice", "_amount": 10 }. Copies are deep;
// asset references inside stay shared. Base derives from Reflected; each concrete type is
// registered in its folder's RegisterTypes.
template <class Base>
class Poly {
 public:
  Poly() = default;
  explicit Poly(std::unique_ptr<Base> value) : _value(std::move(value)) {}
  Poly(const Poly& other) { CopyFrom(other, nullptr); }
  Poly& operator=(const Poly& other) {
    if (this != &other) CopyFrom(other, nullptr);
    return *this;
  }
  Poly(Poly&&) noexcept = default;
  Poly& operator=(Poly&&) noexcept = default;

  Base* get() const { return _value.get(); }
  Base* operator->() const { return _value.get(); }
  Base& operator*() const { return *_value; }
  explicit operator bool() const { return _value != nullptr; }
  void reset(std::unique_ptr<Base> value = nullptr) { _value = std::move(value); }

  void CopyFrom(const Poly& other, CopyContext* ctx) {
    if (!other._value) {
      _value.reset();
      return;
    }
    if (ctx && ctx->intoExisting && _value && _value->TypeName() == other._value->TypeName()) {
      CopyFields<Reflected>(*_value, *other._value, *ctx);
      return;
    }
    std::unique_ptr<Reflected> made = TypeRegistry::Create(other._value->TypeName());
    auto* typed = dynamic_cast<Base*>(made.get());
    if (!typed)
      throw std::runtime_error("Polymorphic value type \"" + std::string(other._value->TypeName()) +
                               "\" is not registered");
    made.release();
    _value.reset(typed);
    CopyContext local;
    CopyFields<Reflected>(*_value, *other._value, ctx ? *ctx : local);
  }

 private:
  std::unique_ptr<Base> _value;
};

template <class Base>
struct FieldCodec<Poly<Base>> {
  static constexpr std::string_view kName = "typed value";
  static void FromJson(Poly<Base>& v, const Json& j, LoadContext& c) {
    Reflected* made =
        codec::LoadTypedValue(j, c, [](const Reflected& r) { return dynamic_cast<const Base*>(&r) != nullptr; });
    v.reset(std::unique_ptr<Base>(made ? dynamic_cast<Base*>(made) : nullptr));
  }
  static void ToJson(const Poly<Base>& v, Json& out, DumpContext& c) { codec::DumpTypedValue(v.get(), out, c); }
  static void Copy(Poly<Base>& d, const Poly<Base>& s, CopyContext& c) { d.CopyFrom(s, &c); }
};

}  // namespace platform

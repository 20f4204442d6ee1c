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
    std::unique_ptr<Reflected> made = TypeRegistry::Create(other._value->TypeName());
    auto* typed = dynamic_cast<Base*>(made.get());
    if (!typed) throw std::runtime_error("Polymorphic value type \"" + std::string(other._value->TypeName()) + "\" is not registered");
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
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      c.Fail("expected a value with a \"type\" text, got " + j.dump());
    const std::string type = j["type"].get<std::string>();
    std::unique_ptr<Reflected> made = TypeRegistry::Create(type);
    if (!made) c.Fail("unknown type '" + type + "'");
    auto* typed = dynamic_cast<Base*>(made.get());
    if (!typed) c.Fail("type '" + type + "' does not fit this field");
    made.release();
    std::unique_ptr<Base> value(typed);
    LoadFields<Reflected>(*value, j, c, type);
    v.reset(std::move(value));
  }
  static Json ToJson(const Poly<Base>& v, DumpContext& c) {
    if (!v) return nullptr;
    Json out{{"type", std::string(v->TypeName())}};
    Json fields = DumpFields<Reflected>(*v.get(), c);
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out;
  }
  static void Copy(Poly<Base>& d, const Poly<Base>& s, CopyContext& c) { d.CopyFrom(s, &c); }
};

}  // namespace platform

#pragma once
#include <string>

#include "foundation/events/EventDisposal.h"
#include "platform/data/FieldCodecs.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// Base of interface components that drive one element (a T) and subscribe to the bus: Initialize
// runs when the component is created, and the subscriptions in Disposal end when it is destroyed.
template <class T>
class BaseUI : public utilities::ExtendedMono {
 public:
  std::string ID;
  T Element{};
  foundation::EventDisposal Disposal;

  void Awake() override { Initialize(); }
  void OnDestroy() override { Disposal.Dispose(); }

 protected:
  virtual void Initialize() = 0;
  // Subclasses list "ID" (and their element, when it is data) through this.
  void BaseFields(platform::FieldVisitor& v) { v.Field("ID", ID); }
};

}  // namespace ui

#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"

namespace meta {

// A currency asset (content/Assets/Currencies/<Name>.json). Only its identity is needed so far:
// the count, its preference key, prices and views come with the economy.
class Currency : public platform::Object {
  PT_REFLECT(meta, Currency)
};

}  // namespace meta

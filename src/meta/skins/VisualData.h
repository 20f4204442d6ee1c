#pragma once
#include "platform/scene/Object.h"

namespace meta {

// One visual variant (theme) of the scene; an asset without fields, known by identity.
class VisualData : public platform::Object {
  PT_REFLECT(meta, VisualData)
};

}  // namespace meta

/*
 * Holds a single on/off switch as a configuration asset, on until a visitor passed to Fields
 * changes it.
 */
#pragma once
#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace foundation {

class LoggingConfig : public ObjectConfig {
  PT_REFLECT(foundation, LoggingConfig)

 public:
  bool Enabled = true;

  void Fields(platform::FieldVisitor& v) override { v.Field("Enabled", Enabled); }
};

}  // namespace foundation

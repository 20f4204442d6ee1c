/*
 * Holds the application's target frame rate as a configuration asset, 60 until a visitor passed to
 * Fields replaces it.
 */
#pragma once
#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace foundation {

class ApplicationConfig : public ObjectConfig {
  PT_REFLECT(foundation, ApplicationConfig)

 public:
  int TargetFrameRate = 60;

  void Fields(platform::FieldVisitor& v) override { v.Field("TargetFrameRate", TargetFrameRate); }
};

}  // namespace foundation

/*
 * Holds the tweening settings read through the object config system; the one value so far is the
 * name TweenerInitializer gives to the persistent updater object.
 */
#pragma once
#include <string>

#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace tweening {

class TweenerConfig : public foundation::ObjectConfig {
  PT_REFLECT(tweening, TweenerConfig)

 public:
  // Has no fields yet, but is still visited under the name Defaults.
  struct DefaultValues {
    void Fields(platform::FieldVisitor&) {}
  };
  struct InternalParameters {
    std::string SingletonObjectName = "Tween Updater";
    void Fields(platform::FieldVisitor& v) { v.Field("SingletonObjectName", SingletonObjectName); }
  };

  DefaultValues Defaults;
  InternalParameters Internal;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Defaults", Defaults);
    v.Field("Internal", Internal);
  }
};

}  // namespace tweening

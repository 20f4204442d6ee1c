#pragma once
#include <string>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace foundation {

// Emoji pictures for the step popups and how many recent picks a picker avoids.
// Pictures are sprite names until the UI layer provides sprite assets.
class EmojyConfig : public ObjectConfig {
  PT_REFLECT(foundation, EmojyConfig)

 public:
  int stackSize = 3;
  std::vector<std::string> popup;
  std::vector<std::string> stepThree;
  std::vector<std::string> stepFour;
  std::vector<std::string> returnPillow;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("stackSize", stackSize);
    v.Field("popup", popup);
    v.Field("stepThree", stepThree);
    v.Field("stepFour", stepFour);
    v.Field("returnPillow", returnPillow);
  }
};

}  // namespace foundation

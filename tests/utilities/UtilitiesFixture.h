#pragma once
#include "platform/math/Random.h"
#include "support/SceneFixture.h"
#include "utilities/PrefabsCreator.h"
#include "utilities/SysUtils.h"

namespace utilities_test {

// A fresh engine with the utilities' own statics reset and a fixed random seed.
class UtilitiesTest : public testing_support::SceneTest {
 protected:
  UtilitiesTest() {
    utilities::SysUtils::ResetStatics();
    utilities::PrefabsCreator::ResetStatics();
    platform::Random::InitState(7);
  }
  ~UtilitiesTest() override {
    utilities::SysUtils::ResetStatics();
    utilities::PrefabsCreator::ResetStatics();
  }
};

}  // namespace utilities_test

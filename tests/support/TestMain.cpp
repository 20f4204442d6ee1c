#include <gtest/gtest.h>

#include "app/RegisterAllTypes.h"
#include "support/TestTypes.h"

// Every test program registers the game's types once, as the game's own main does.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  app::RegisterAllTypes();
  testing_support::RegisterSupportTypes();
  return RUN_ALL_TESTS();
}

#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/DynamicEventManager.h"
#include "foundation/events/EventManager.h"

namespace foundation::testing {

// Starts and ends every test with an empty bus and records callback calls by name.
class EventBusTest : public ::testing::Test {
 protected:
  void SetUp() override { EventManager::ResetStatics(); }
  void TearDown() override { EventManager::ResetStatics(); }

  NoArgAction Record(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  // Returns the calls recorded so far and forgets them.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace foundation::testing

/*
 * Checks that the global type registry rejects a second type under a taken name, and that an added
 * type can be found by name and by class. Types added here stay in the registry after the test.
 */
#include "platform/data/TypeRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/Behaviour.h"
#include "support/Recorder.h"

namespace {

// Another class under a name the test programs already registered.
class Recorder : public platform::Behaviour {
  PT_REFLECT(tests, Recorder)
};

class Fresh : public platform::Behaviour {
  PT_REFLECT(tests, Fresh)
};

// Gives the message of a std::logic_error; an exception of another type escapes and fails the
// test.
std::string RegisterError(auto add) {
  try {
    add();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(TypeRegistry, ATypeRegisteredTwiceIsAnErrorNamingIt) {
  auto& registry = platform::TypeRegistry::Global();
  EXPECT_EQ(RegisterError([&] { registry.Add<Recorder>(); }), "Type \"Recorder\" is registered twice");
  // Adding the very same class again is an error too, not just a clash between two classes.
  EXPECT_EQ(RegisterError([&] { registry.Add<testing_support::Recorder>(); }), "Type \"Recorder\" is registered twice");
  // The registry is unchanged: the name still builds the first class.
  auto made = platform::TypeRegistry::Create("Recorder");
  EXPECT_NE(dynamic_cast<testing_support::Recorder*>(made.get()), nullptr);
}

TEST(TypeRegistry, TypesAreFoundByNameAndByClassOnceAdded) {
  // Needs Fresh to be unregistered so far, so the test can't pass twice in one process.
  EXPECT_EQ(platform::TypeRegistry::Find("Fresh"), nullptr);
  EXPECT_EQ(platform::TypeRegistry::Create("Fresh"), nullptr);
  platform::TypeRegistry::Global().Add<Fresh>();
  const platform::TypeInfo* byName = platform::TypeRegistry::Find("Fresh");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName, platform::TypeRegistry::Find(std::type_index(typeid(Fresh))));
  EXPECT_EQ(byName->qualifiedName, "tests.Fresh");
}

}  // namespace

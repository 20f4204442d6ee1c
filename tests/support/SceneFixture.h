#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace testing_support {

// Content folder of the test fixtures (tests/data/content).
std::string TestContentDir();

// A fresh engine on in-memory preferences and the test content folder, with every static of the
// engine and the game reset. An error logged during a test fails it unless the test expects
// errors (ExpectErrors()).
class SceneTest : public ::testing::Test {
 protected:
  SceneTest();
  ~SceneTest() override;

  platform::Engine& engine() { return *_engine; }
  // Runs n frames of dt simulated seconds.
  void Frames(int n, float dt = 1.f / 60.f);
  void ExpectErrors() { _errorsExpected = true; }
  // Ends the engine early (quit), so tests can look at what shutdown did.
  void ShutDown();
  // What a new run of the program starts with: the engine ended, every static reset (the
  // preferences store included) and a fresh engine.
  void RestartEngine();

  platform::LogCapture log;

 private:
  std::unique_ptr<platform::Engine> _engine;
  bool _errorsExpected = false;
};

// Resets the statics of the engine and the game between tests.
void ResetAllStatics();

}  // namespace testing_support

/*
 * Checks that the first MainHandler stays the instance and that a later one removes its whole game
 * object, not just itself.
 */
#include "foundation/session/MainHandler.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace {

class MainHandlerTest : public testing_support::SceneTest {
 protected:
  MainHandlerTest() { foundation::MainHandler::ResetStatics(); }
  ~MainHandlerTest() override { foundation::MainHandler::ResetStatics(); }
};

TEST_F(MainHandlerTest, SecondMainHandlerRemovesItself) {
  auto* first = engine().CreateGameObject("Main")->AddComponent<foundation::MainHandler>();
  engine().CreateGameObject("Main2")->AddComponent<foundation::MainHandler>();
  // Gives a removal that waits for the frame time to finish before the names are looked up.
  Frames(1);
  EXPECT_EQ(foundation::MainHandler::Instance(), first);
  EXPECT_EQ(engine().Find("Main2"), nullptr);
  EXPECT_NE(engine().Find("Main"), nullptr);
}

}  // namespace

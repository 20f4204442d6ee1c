/*
 * Takes one progress bar through a row of setups and updates, and checks its length, stored points
 * and visible parts after each. The steps share that bar and build on each other, so their order
 * matters: an update uses the range of the last setup, and a step that changes no length shows the
 * one before it.
 */
#include "ui/Progressbar.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"

namespace {

// A bar twice as long as its unit scale, with a hidden background, as a template would place it.
class ProgressbarTest : public testing_support::SceneTest {
 protected:
  ProgressbarTest() {
    platform::GameObject* root = engine().CreateGameObject("Progress");
    bar = engine().CreateGameObject("Bar", root->transform());
    bar->transform()->SetLocalScale(platform::Vec3(2.f, 1.f, 1.f));
    bar->SetActive(false);
    background = engine().CreateGameObject("Background", root->transform());
    background->SetActive(false);
    progress = root->AddComponent<ui::Progressbar>();
    progress->bar = platform::Ref<platform::GameObject>(bar);
    progress->barBg = platform::Ref<platform::GameObject>(background);
    // The references are set before this frame, because by its end the component has recorded the
    // bar's starting scale.
    Frames(1);
  }
  float Length() const { return bar->transform()->localScale().x; }

  platform::GameObject* bar = nullptr;
  platform::GameObject* background = nullptr;
  ui::Progressbar* progress = nullptr;
};

TEST_F(ProgressbarTest, StretchesFromItsStartingScale) {
  EXPECT_EQ(progress->initBarScale, platform::Vec3(2.f, 1.f, 1.f));
  // Full length is the starting scale of 2: 5 of 10 gives 1, 8 of 10 gives 1.6 and 2.5 of 10 gives
  // 0.5. The value 0 gives 0.2, and the range of 0 then keeps that 0.2.
  struct Step {
    const char* what;
    float max, current;  // max < 0: UpdateProgressbar(current) instead of a new setup
    float length, curPoints;
    bool barShown, backgroundShown;
  } steps[] = {
      {"nothing yet: no range", -1, 4, 2.f, 0, false, true},
      {"half", 10, 5, 1.f, 5, true, true},
      {"a new value in the same range is shown", 10, 8, 1.6f, 8, true, true},
      {"-1 means full", 10, -1, 2.f, 10, true, true},
      {"an update", -1, 2.5f, 0.5f, 2.5f, true, true},
      {"zero shows a sliver", -1, 0, 0.2f, 0, true, true},
      {"a range of 0 keeps the bar as it is", 0, 3, 0.2f, 3, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.max < 0)
      progress->UpdateProgressbar(s.current);
    else
      progress->SetupProgressbar(s.max, s.current);
    EXPECT_FLOAT_EQ(Length(), s.length);
    EXPECT_FLOAT_EQ(progress->curPoints, s.curPoints);
    EXPECT_EQ(bar->activeSelf(), s.barShown);
    EXPECT_EQ(background->activeSelf(), s.backgroundShown);
    // Progress stretches x alone.
    EXPECT_EQ(bar->transform()->localScale().y, 1.f);
  }
}

}  // namespace

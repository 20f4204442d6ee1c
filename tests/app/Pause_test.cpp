/*
 * Plays the game in its windowed loop and checks that pausing stops the character and game time,
 * and that losing the window also saves. A test builds a list of steps first and then hands it to
 * Play, which runs them in order; the steps push SDL events and store what they see in the test's
 * local variables. The checks come after Play returns, since a machine without a GL context skips
 * the test. Steps look up positions, popups and the engine when they run, because none of these
 * exist while the list is being built.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowSteps.h"
#include "platform/app/Application.h"
#include "platform/app/WindowRunner.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/input/GameInputs.h"
#include "player/input/Joystick.h"
#include "support/SceneFixture.h"
#include "ui/GameLogic.h"
#include "ui/GameScreen.h"
#include "ui/LicensePopup.h"
#include "ui/PausePopup.h"

namespace {

namespace fs = std::filesystem;
using platform::Vec2;
using platform::Vec3;

// One line per stored preference, for comparing a store with the game's values.
std::vector<std::string> Describe(const std::vector<platform::PrefEntry>& entries) {
  // An accepted licence gives "LicenseAccept=0:1:0.000000:", with nothing after the last colon
  // because its text is empty. Floats are printed with six decimals, so smaller differences do not
  // show.
  std::vector<std::string> lines;
  for (const auto& e : entries)
    lines.push_back(e.key + "=" + std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.intValue) + ":" +
                    std::to_string(e.floatValue) + ":" + e.text);
  return lines;
}

// The shipped game in the real windowed loop (SDL's offscreen driver) over a real SQLite file.
// The player's taps, keys and the window's coming and going are SDL events, read by the window
// as a player's would be; the test only reads the scene to know where to tap and what happened.
// A scenario is a list of steps, each run every frame until it says it is done.
class PauseTest : public ::testing::Test {
 protected:
  using Step = app_test::Step;

  PauseTest() {
    // The process id and test name keep tests that run at the same time out of each other's saves.
    // A folder left by an earlier process with the same id is removed below.
    _dataDir = fs::temp_directory_path() / ("pt-pause-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dataDir);
    // The game's singletons are static and outlive a test, so they are reset both before and after
    // it.
    testing_support::ResetAllStatics();
  }
  ~PauseTest() override {
    testing_support::ResetAllStatics();
    fs::remove_all(_dataDir);
  }

  // Runs the game from the loader through the steps; false when no GL context could be made.
  bool Play(const std::vector<Step>& steps) {
    // The engine pointer goes in by name and is null until the run sets it; steps reach it through
    // `this`. The pause callback is optional, so it is tested before the call.
    return app_test::PlaySteps(_dataDir, steps, _engine, [this](const platform::WindowEvent& e) {
      if (e.kind == platform::WindowEvent::Kind::ApplicationPause && onApplicationPause) onApplicationPause(e.paused);
    });
  }

  // ---- input, as SDL events ----
  // Screen pixels (origin bottom-left) to window coordinates (origin top-left).
  static void ToWindow(Vec2 screen, int& x, int& y) {
    // Needs the GL context to be current, so it can be called only while the game runs.
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // Scales drawable pixels to window units, which differ on a high-density display. With a
    // 1440x2560 drawable in a 720x1280 window, screen (100, 200) gives x = 50 and y = 2359 / 2 =
    // 1179.5, rounded to 1180.
    x = static_cast<int>(std::lround(screen.x * ww / dw));
    // Pixel rows run from 0 to dh - 1, hence the 1 taken off when flipping the axis.
    y = static_cast<int>(std::lround((dh - 1 - screen.y) * wh / dh));
  }
  static void Mouse(Uint32 type, Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    int x = 0, y = 0;
    ToWindow(screen, x, y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      // Marks the left button as held, which makes the motion a drag.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&e);
  }
  static void Tap(Vec2 screen) {
    Mouse(SDL_MOUSEBUTTONDOWN, screen);
    Mouse(SDL_MOUSEBUTTONUP, screen);
  }
  static void Key(SDL_Keycode key) {
    // A full press and release, so the key is not left held for the next case.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      SDL_PushEvent(&e);
    }
  }
  static void WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
  }

  // ---- reading the scene ----
  static Vec2 Centre(platform::Transform* t) {
    auto* rect = dynamic_cast<platform::RectTransform*>(t);
    // Null or a plain Transform gives (-1, -1), a point off the screen.
    return rect ? rect->ScreenRect().center() : Vec2(-1.f);
  }
  // The path must exist in the scene, as the result of Find is used directly.
  Vec2 Centre(const char* path) const { return Centre(_engine->Find(path)->transform()); }
  static ui::Popup* Top() {
    ui::GameScreen* screen = ui::GameScreen::Instance();
    return screen ? screen->TopPopup() : nullptr;
  }
  // The top popup once it has faded in fully, or null.
  static ui::Popup* Shown() {
    // A popup that is closing or still fading does not count, so a step waiting on this taps only
    // when the window is fully there.
    ui::Popup* top = Top();
    if (!top || top->isClosed()) return nullptr;
    platform::Transform* window = top->transform()->Find("Window");
    auto* group = window ? window->gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
    return group && group->alpha == 1.f && window->gameObject()->activeSelf() ? top : nullptr;
  }
  static int PausePopups() {
    // Counts through the whole stack rather than the top alone, so a second pause popup hidden
    // under the first is noticed.
    int count = 0;
    for (const auto& p : ui::GameScreen::Instance()->CurrentPopupsP)
      count += dynamic_cast<ui::PausePopup*>(p.Get()) != nullptr;
    return count;
  }
  static bool Paused() { return ui::GameLogic::Instance() && ui::GameLogic::Instance()->IsPaused(); }
  // Stays false while the scene is still loading, when the logic or its state handler may be
  // missing, so it can be polled from the start.
  static bool Running() {
    ui::GameLogic* logic = ui::GameLogic::Instance();
    return logic && logic->States && logic->States->IsStarted && !logic->IsPaused();
  }
  Vec3 Character() const { return _engine->FindWithTag("Player")->transform()->position(); }
  Vec2 Stick() const {
    auto inputs = _engine->FindObjectsOfType<player::GameInputs>();
    return Centre(inputs.front()->Joystick->background.Get());
  }

  // ---- steps ----
  static Step Until(std::function<bool()> condition) { return condition; }
  static Step Do(std::function<void()> action) {
    // Returning true at the first call makes the action happen once.
    return [action] {
      action();
      return true;
    };
  }
  static Step Wait(int frames) {
    // The count is shared because a Step may be copied and its lambda cannot change its own
    // captures. Wait(30) is done at its 30th call. The count is not refilled, so a Wait step
    // serves for one use.
    auto left = std::make_shared<int>(frames);
    return [left] { return --*left <= 0; };
  }
  // Accepts the terms and closes the start popup with the first touch on the joystick.
  std::vector<Step> StartTheGame() {
    // The order follows the game: the terms come first, and the game logic exists only in the next
    // scene, whose start popup the touch on the stick closes. The final wait lets the start settle
    // before anything is measured.
    return {Until([] { return dynamic_cast<ui::LicensePopup*>(Shown()) != nullptr; }),
            Do([] { Tap(Centre(Top()->transform()->Find("Window/AcceptButton"))); }),
            Until([] { return ui::GameLogic::Instance() && Shown(); }),
            Do([this] { Tap(Stick()); }),
            Until(Running),
            Wait(30)};
  }
  // Holds the stick pushed along world z (+1 or -1) for 2/3 s, then lets go, and records
  // how far the character went meanwhile in `walked`.
  std::vector<Step> Walk(float direction, float& walked) {
    // Shared by the first and the last of these steps, which run many frames apart.
    auto from = std::make_shared<Vec3>();
    return {Do([this, from, direction] {
              *from = Character();
              Mouse(SDL_MOUSEBUTTONDOWN, Stick());
              // Moves 60 pixels up or down the screen from the stick's centre while the button is
              // held.
              Mouse(SDL_MOUSEMOTION, Stick() + Vec2(0.f, direction * 60.f));
            }),
            Wait(40), Do([this, from, &walked] {
              // Measured before the button is released. `walked` is kept by reference, so the
              // caller's variable must outlive Play.
              walked = glm::length(Character() - *from);
              Mouse(SDL_MOUSEBUTTONUP, Stick());
            }),
            Wait(10)};
  }
  static void Append(std::vector<Step>& to, std::vector<Step> steps) {
    for (Step& s : steps) to.push_back(std::move(s));
  }

  // Has to be set before Play; left empty, pauses are simply not reported.
  std::function<void(bool)> onApplicationPause;
  fs::path _dataDir;

 private:
  platform::Engine* _engine = nullptr;
};

TEST_F(PauseTest, TheHudButtonEscapeAndTheBackKeyPauseAndResumeTheGame) {
  struct Case {
    const char* name;
    std::function<void()> pause;
    std::function<void()> resume;
  };
  auto hudButton = [this] { Tap(Centre("Canvas/Hud/PauseButton")); };
  auto resumeButton = [] { Tap(Centre(Top()->transform()->Find("Window/ResumeButton"))); };
  auto escape = [] { Key(SDLK_ESCAPE); };
  auto back = [] { Key(SDLK_AC_BACK); };
  const Case cases[] = {
      {"the HUD button, then Resume", hudButton, resumeButton},
      {"Escape twice", escape, escape},
      {"the back key twice", back, back},
      {"the back key, then Resume", back, resumeButton},
  };
  constexpr int kCases = sizeof cases / sizeof cases[0];
  // Results for each case, filled by the steps and read after Play.
  float whilePaused[kCases] = {}, afterResume[kCases] = {};
  float gameTimeAtPause[kCases] = {}, gameTimeAfterPause[kCases] = {};
  int popupsWhilePaused[kCases] = {};

  std::vector<Step> steps = StartTheGame();
  for (int i = 0; i < kCases; ++i) {
    const Case& c = cases[i];
    // Alternates the direction so that the walks cancel out and the character stays near its
    // start.
    const float direction = i % 2 ? -1.f : 1.f;
    // The time is taken once the popup has faded in, so the fade itself is not part of the
    // comparison.
    Append(steps, {Do(c.pause), Until([] { return Paused() && dynamic_cast<ui::PausePopup*>(Shown()); }),
                   Do([&, i] { gameTimeAtPause[i] = platform::Time::time(); })});
    Append(steps, Walk(direction, whilePaused[i]));
    // `i` is captured by value, because the loop is long over when the steps run. The popups are
    // counted before resuming closes them.
    Append(steps, {Do([&, i] {
                     gameTimeAfterPause[i] = platform::Time::time();
                     popupsWhilePaused[i] = PausePopups();
                     c.resume();
                   }),
                   Until([] { return Running() && !Top(); })});
    // The same drag as during the pause, now expected to work; it shows that the earlier
    // standstill was not a missed touch.
    Append(steps, Walk(direction, afterResume[i]));
  }
  if (!Play(std::move(steps))) GTEST_SKIP() << "no GL 3.3 context";

  for (int i = 0; i < kCases; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_LT(whilePaused[i], 1e-4f) << "the joystick steers nothing while paused";
    // Exact equality is meant: not even one frame's time may be added during the pause.
    EXPECT_EQ(gameTimeAfterPause[i], gameTimeAtPause[i]) << "game time stands still";
    EXPECT_EQ(popupsWhilePaused[i], 1);
    // At the configured 5 m/s, 2/3 s covers about 3.3 m, so 2 m leaves room for a slow start.
    EXPECT_GT(afterResume[i], 2.f) << "play goes on: the character walks again";
  }
}

TEST_F(PauseTest, LosingTheWindowCommitsTheSavesAndPausesTheGame) {
  std::vector<std::string> inFile, inGame;
  bool pausedAtOnce = false;
  int reports = 0;
  // Called by the running loop for both leaving and returning. Both are counted, but only leaving
  // compares the saves.
  onApplicationPause = [&](bool paused) {
    ++reports;
    if (!paused) return;
    // Before any further frame: what the file holds now is what a killed game would keep.
    inFile = Describe(platform::SqlitePrefs::Open(_dataDir)->LoadAll());
    // The file was read through a second connection, which sees only committed data, while this
    // list comes from the running game's memory. Both are sorted because their orders need not
    // agree.
    inGame = Describe(platform::Prefs::All());
    std::sort(inFile.begin(), inFile.end());
    std::sort(inGame.begin(), inGame.end());
    pausedAtOnce = Paused();
  };
  float whileAway = -1.f, afterResume = -1.f;
  bool pausedAfterReturn = false;

  std::vector<Step> steps = StartTheGame();
  // Losing focus and being minimised arrive as two events, yet must be reported as a single
  // departure. The same holds for the two events on return.
  Append(steps,
         {Do([] { WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }), Do([] { WindowEvent(SDL_WINDOWEVENT_MINIMIZED); }),
          Until([] { return dynamic_cast<ui::PausePopup*>(Shown()) != nullptr; })});
  Append(steps, Walk(1.f, whileAway));
  Append(steps, {Do([] {
                   WindowEvent(SDL_WINDOWEVENT_RESTORED);
                   WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                 }),
                 Wait(30), Do([&] {
                   // Checked 30 frames after the return, which gives a wrong automatic resume time
                   // to show itself.
                   pausedAfterReturn = Paused() && PausePopups() == 1;
                   Tap(Centre(Top()->transform()->Find("Window/ResumeButton")));
                 }),
                 Until([] { return Running() && !Top(); })});
  Append(steps, Walk(1.f, afterResume));
  if (!Play(std::move(steps))) GTEST_SKIP() << "no GL 3.3 context";

  EXPECT_EQ(reports, 2) << "away once, back once";
  EXPECT_TRUE(pausedAtOnce);
  EXPECT_EQ(inFile, inGame) << "every value is in the file at the moment the game goes away";
  // Two empty lists would also be equal, so one known value is looked for: the accepted terms,
  // stored as integer 1.
  EXPECT_NE(std::find(inFile.begin(), inFile.end(), "LicenseAccept=0:1:0.000000:"), inFile.end())
      << testing::PrintToString(inFile);
  EXPECT_LT(whileAway, 1e-4f);
  EXPECT_TRUE(pausedAfterReturn) << "coming back leaves the game paused behind its popup";
  EXPECT_GT(afterResume, 2.f);
}

}  // namespace

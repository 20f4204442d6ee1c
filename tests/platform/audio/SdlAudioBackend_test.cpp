/*
 * Runs the SDL mixer backend on SDL's dummy driver, first directly through voice ids and then
 * through an engine whose AudioSources drive it. Play returns a positive id, or 0 when the sound
 * could not be started, and the other calls accept ids whose voice is already gone. Playback
 * advances in real time outside the tests' control, so they either poll for an end with WaitUntil
 * or use clips long enough to outlast the checks. Only one device can be open at a time, so a
 * backend has to be released before the next one opens.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/log/Log.h"
#include "support/AudioDriver.h"
#include "support/SceneFixture.h"

using platform::AudioClip;
using platform::SdlAudioBackend;

namespace {

using testing_support::AudioDriver;

// The dummy driver consumes sound in real time, so a natural end takes the clip's length plus a
// mix buffer or two; the generous limit only bounds a broken run.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  // Polls every 5 ms. The condition is tested before the clock, so one that already holds succeeds
  // at once, and one that comes true during the last sleep still counts. False means the limit
  // passed.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  // The members, the driver among them, are set up before this body opens the device. A
  // constructor cannot use ASSERT, so a failed open is only recorded here and the tests check
  // backend themselves before using it.
  SdlAudioBackendTest() {
    AudioClip::ResetStatics();
    platform::RegisterGameClips();
    click = AudioClip::Find("click");
    music = AudioClip::Find("music");
    std::string error;
    backend = SdlAudioBackend::Open(&error);
    EXPECT_NE(backend, nullptr) << error;
  }
  // Closes the backend first, while the clips its voices play are still registered.
  ~SdlAudioBackendTest() override {
    backend.reset();
    AudioClip::ResetStatics();
  }

  // Declared first so that the dummy driver is selected before the device opens and stays selected
  // until after it has closed.
  AudioDriver driver{"dummy"};
  platform::LogCapture log;
  AudioClip* click = nullptr;
  AudioClip* music = nullptr;
  std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndReVolumesVoicesAndIgnoresStaleIds) {
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->deviceFrequency(), 44100);
  const int a = backend->Play(*music, 0.5f, true);
  const int b = backend->Play(*music, 1.f, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(backend->ActiveVoiceCount(), 2);
  EXPECT_EQ(backend->cachedClipCount(), 1u);  // converted once, shared by both voices

  backend->SetVolume(a, 0.2f);
  // Volumes outside 0..1 must not disturb the voice, which is checked to be active further down.
  backend->SetVolume(a, -1.f);
  backend->SetVolume(a, 7.f);
  backend->SetPaused(a, true);
  backend->SetPaused(a, false);
  backend->Stop(b);
  EXPECT_FALSE(backend->IsVoiceActive(b));
  // The stopped voice, ids never handed out and a second stop are all ignored.
  for (int stale : {b, 0, -3, 9999}) {
    backend->Stop(stale);
    backend->SetVolume(stale, 1.f);
    backend->SetLoop(stale, true);
    backend->SetPaused(stale, true);
  }
  EXPECT_TRUE(backend->IsVoiceActive(a));
  EXPECT_EQ(backend->ActiveVoiceCount(), 1);

  // Channels are reused: many short-lived voices never grow the mixer.
  for (int i = 0; i < 200; ++i) backend->Stop(backend->Play(*click, 1.f, false));
  EXPECT_EQ(backend->channelCount(), SdlAudioBackend::kChannels);
  EXPECT_EQ(backend->ActiveVoiceCount(), 1);
}

TEST_F(SdlAudioBackendTest, VoicesEndOnTheirOwnAndLeavingALoopEndsAfterTheRound) {
  ASSERT_TRUE(backend);
  const int once = backend->Play(*click, 1.f, false);
  ASSERT_GT(once, 0);
  // The mixer ends the voice by itself, so the end has to be polled for.
  EXPECT_TRUE(WaitUntil([&] { return !backend->IsVoiceActive(once); }));
  backend->Stop(once);  // already over: ignored

  const int loop = backend->Play(*click, 1.f, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few rounds of a 70 ms clip
  EXPECT_TRUE(backend->IsVoiceActive(loop));
  // Clearing the loop flag lets the current round play out instead of cutting it off.
  backend->SetLoop(loop, false);
  EXPECT_TRUE(WaitUntil([&] { return !backend->IsVoiceActive(loop); }));
}

TEST_F(SdlAudioBackendTest, PausedVoiceWaitsAndResumes) {
  ASSERT_TRUE(backend);
  // A clip long enough that a loaded machine cannot finish it before the pause lands.
  AudioClip* opening = AudioClip::Find("drop");
  ASSERT_NE(opening, nullptr);
  const int voice = backend->Play(*opening, 1.f, false);
  backend->SetPaused(voice, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // twice the clip's length
  // A paused voice still counts as active and keeps its channel, although the clip would have
  // ended by now had it been running.
  EXPECT_TRUE(backend->IsVoiceActive(voice));
  backend->SetPaused(voice, false);
  EXPECT_TRUE(WaitUntil([&] { return !backend->IsVoiceActive(voice); }));
}

TEST_F(SdlAudioBackendTest, GrowsChannelsUpToTheLimitThenDropsWithOneWarning) {
  ASSERT_TRUE(backend);
  std::vector<int> voices;
  // Loops do not end by themselves, so no channel comes free while the mixer fills up to its
  // limit.
  for (int i = 0; i < SdlAudioBackend::kMaxChannels; ++i) voices.push_back(backend->Play(*music, 0.1f, true));
  EXPECT_EQ(backend->channelCount(), SdlAudioBackend::kMaxChannels);
  EXPECT_TRUE(std::all_of(voices.begin(), voices.end(), [](int v) { return v > 0; }));
  // With every channel taken, Play gives up and returns 0 instead of cutting off a running voice.
  EXPECT_EQ(backend->Play(*click, 1.f, false), 0);
  EXPECT_EQ(backend->Play(*click, 1.f, false), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "mixer channels are busy"));
  // Stopping any one voice makes room again straight away, and the refusals above leave no lasting
  // effect.
  backend->Stop(voices[5]);
  EXPECT_GT(backend->Play(*click, 1.f, false), 0);
}

TEST_F(SdlAudioBackendTest, ClipsWithoutSamplesDoNotPlayAndReplacedSamplesAreReconverted) {
  ASSERT_TRUE(backend);
  // A clip created from a length alone has no samples to convert, so Play returns 0.
  AudioClip* silentClip = AudioClip::Create("length only", 1.f);
  EXPECT_EQ(backend->Play(*silentClip, 1.f, false), 0);

  AudioClip* tone = AudioClip::Create("tone", platform::GameClips::Render("coin"), 44100);
  const int old = backend->Play(*tone, 1.f, true);
  ASSERT_GT(old, 0);
  // Create keeps the clip object, so tone stays valid while its samples and rate change. The
  // backend has to notice the change instead of reusing the conversion it cached for this clip.
  AudioClip::Create("tone", platform::GameClips::Render("drop"), 22050);  // same clip, new sound
  const int fresh = backend->Play(*tone, 1.f, true);
  EXPECT_GT(fresh, 0);
  EXPECT_FALSE(backend->IsVoiceActive(old));  // it played the old conversion, which is gone
  EXPECT_TRUE(backend->IsVoiceActive(fresh));
  // The new conversion took the place of the old one, so the cache does not grow when a clip's
  // samples are replaced.
  EXPECT_EQ(backend->cachedClipCount(), 1u);
}

TEST_F(SdlAudioBackendTest, OnlyOneDeviceOpensAtATime) {
  ASSERT_TRUE(backend);
  std::string error;
  // The fixture's backend still holds the device, so a second Open returns null and gives the
  // reason.
  EXPECT_EQ(SdlAudioBackend::Open(&error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos) << error;
  // Closing the first backend is enough to let another one open.
  backend.reset();
  EXPECT_NE(SdlAudioBackend::Open(nullptr), nullptr);
}

TEST(SdlAudioOpenTest, UnavailableDriverFailsCleanlyWithAReason) {
  {
    // The inner scope ends this driver choice before the working one is made below.
    AudioDriver driver("no-such-driver");
    std::string error;
    EXPECT_EQ(SdlAudioBackend::Open(&error), nullptr);
    EXPECT_FALSE(error.empty());
    // The error pointer is optional; without it the failure shows only in the null result.
    EXPECT_EQ(SdlAudioBackend::Open(nullptr), nullptr);
  }
  AudioDriver driver("dummy");
  EXPECT_NE(SdlAudioBackend::Open(nullptr), nullptr);  // nothing was left half-open
}

class SdlAudioEngineTest : public testing_support::SceneTest {
 protected:
  SdlAudioEngineTest() { platform::RegisterGameClips(); }
  AudioDriver driver{"dummy"};
};

TEST_F(SdlAudioEngineTest, StartSdlAudioGivesEnginesTheMixerAndSourcesDriveIt) {
  // Called before the test first touches the engine, which then has the mixer as its audio
  // backend.
  ASSERT_TRUE(platform::StartSdlAudio());
  auto& system = engine().Service<platform::AudioSystem>();
  auto* sdl = dynamic_cast<SdlAudioBackend*>(&system.backend());
  ASSERT_NE(sdl, nullptr);
  // silent() gives null here because the backend in use is the mixer.
  EXPECT_EQ(system.silent(), nullptr);

  auto* source = engine().CreateGameObject("Music")->AddComponent<platform::AudioSource>();
  source->playOnAwake = false;
  source->SetClip(AudioClip::Find("music"));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(AudioClip::Find("music"));  // long enough to outlast the frames
  Frames(3, 0.1f);
  // The loop and the one-shot each hold a voice of their own.
  EXPECT_EQ(sdl->ActiveVoiceCount(), 2);
  // These changes go to voices that are running on the device. The check is that Stop can still
  // end both of them afterwards.
  platform::AudioListener::SetVolume(0.3f);
  source->SetMute(true);
  platform::AudioListener::SetPause(true);
  platform::AudioListener::SetPause(false);
  source->Stop();
  EXPECT_EQ(sdl->ActiveVoiceCount(), 0);
}

TEST_F(SdlAudioEngineTest, WithoutADeviceTheEngineStaysSilentAfterOneWarning) {
  // Takes the place of the fixture's dummy driver for the rest of this test.
  AudioDriver none("no-such-driver");
  EXPECT_FALSE(platform::StartSdlAudio());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no sound device"));
  // The audio system falls back to the silent backend, so sources still have one to play on.
  EXPECT_NE(engine().Service<platform::AudioSystem>().silent(), nullptr);
}

}  // namespace

/*
 * Checks what becomes of sounds played while the audio device is still opening on a worker thread.
 * The fixture holds the worker at a gate, so a test decides when opening goes ahead. Until then
 * the pending backend keeps the requests; a frame after the opening it either passes them to the
 * device or settles without one. Two derived fixtures select a driver that opens and one that
 * fails.
 */
#include "platform/audio/PendingAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SdlAudioOpening.h"
#include "platform/log/Log.h"
#include "support/AudioDriver.h"
#include "support/SceneFixture.h"

using platform::AudioClip;

namespace {

using testing_support::AudioDriver;

// The real mixer on SDL's dummy driver, opened on the worker once the test lets it: a device that
// takes its time, as a real one may.
class PendingAudioTest : public testing_support::SceneTest {
 protected:
  // Starts the worker before a test body touches the engine. The lambda holds its own copy of the
  // shared future, which a plain std::future would not allow.
  PendingAudioTest() {
    platform::RegisterGameClips();
    std::shared_future<void> gate = _gate.get_future().share();
    opening = platform::StartSdlAudioInBackground([gate](std::string& error) {
      gate.wait();
      return platform::SdlAudioBackend::OpenDevice(&error);
    });
  }
  // Releases the worker if the test ended before doing so, and waits for it before the members are
  // destroyed.
  ~PendingAudioTest() override { OpenTheDevice(); }

  // A promise takes a value only once and throws on a second try, so the flag lets both a test and
  // the destructor call this.
  void OpenTheDevice() {
    if (!_opened) _gate.set_value();
    _opened = true;
    opening->Wait();
  }
  // Null when the engine runs on some other backend.
  platform::PendingAudioBackend* pending() {
    return dynamic_cast<platform::PendingAudioBackend*>(&engine().Service<platform::AudioSystem>().backend());
  }
  platform::AudioSource* Source(const char* name, bool loop) {
    auto* source = engine().CreateGameObject(name)->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(AudioClip::Find("music"));  // long enough to outlast the test
    source->SetLoop(loop);
    return source;
  }

  std::promise<void> _gate;
  bool _opened = false;
  std::shared_ptr<platform::SdlAudioOpening> opening;
};

class PendingSoundOnDummyDevice : public PendingAudioTest {
 protected:
  // Set only after the base constructor has started the worker; the gate keeps the worker from
  // opening a device before the driver is chosen.
  AudioDriver driver{"dummy"};
};

TEST_F(PendingSoundOnDummyDevice, SoundsOfTheFirstFramesStartOnceTheDeviceIsOpenAndStopsStillReachThem) {
  ASSERT_NE(pending(), nullptr);
  platform::AudioSource* music = Source("Music", true);
  platform::AudioSource* cancelled = Source("Cancelled", false);
  music->Play();
  music->PlayOneShot(AudioClip::Find("music"));
  cancelled->Play();
  cancelled->Stop();  // before the device opened: it never sounds
  Frames(3);
  EXPECT_FALSE(pending()->settled());
  // The looping music and its one-shot. The cancelled play was taken out again by its Stop.
  EXPECT_EQ(pending()->waitingCount(), 2);

  OpenTheDevice();
  Frames(1);
  ASSERT_TRUE(pending()->settled());
  platform::SdlAudioBackend* device = pending()->device();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->ActiveVoiceCount(), 2);
  music->Play();  // played again: the voice it had while waiting is stopped on the device
  EXPECT_EQ(device->ActiveVoiceCount(), 2);
  music->Stop();
  EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

class PendingSoundWithoutDevice : public PendingAudioTest {
 protected:
  AudioDriver driver{"no-such-driver"};
};

TEST_F(PendingSoundWithoutDevice, TheGameGoesOnSilentAfterOneWarning) {
  platform::AudioSource* music = Source("Music", true);
  music->Play();
  OpenTheDevice();
  Frames(2);
  ASSERT_TRUE(pending()->settled());
  EXPECT_EQ(pending()->device(), nullptr);
  // Two frames have run since the opening failed, so the warning is not repeated per frame.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no sound device"));
  music->Stop();
  music->Play();
  // The source counts as playing even with no device, so game code that polls isPlaying behaves
  // the same.
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace

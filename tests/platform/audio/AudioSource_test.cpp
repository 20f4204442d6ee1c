/*
 * Runs an AudioSource through simulated frames and compares two views of it: the source's own
 * isPlaying and time, and the voices and play log kept by the silent backend. The fixture supplies
 * a 1 s clip and a source that stays quiet until a test calls Play or PlayOneShot. Most positions
 * follow from counting steps of 0.1 s, so changing a clip length or a step means working out the
 * expected values again. The clip registry and the time scale are static, so they are reset around
 * the tests.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"

using platform::AudioClip;
using platform::AudioSource;
using platform::SilentAudioBackend;

namespace {

class AudioSourceTest : public testing_support::SceneTest {
 protected:
  // The registry is cleared before Create because Create hands back an existing clip of the same
  // name. With playOnAwake off, the play log stays empty until a test starts a sound.
  AudioSourceTest() {
    platform::AudioClip::ResetStatics();
    clip = AudioClip::Create("Click", 1.f);
    source = engine().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  // The time scale is restored here too, in case a test ends early while it is 0. The engine shuts
  // down before the registry is reset, while the clips its sources hold are still registered.
  ~AudioSourceTest() override {
    platform::Time::SetTimeScale(1.f);
    ShutDown();
    platform::AudioClip::ResetStatics();
  }
  // Works only while the engine uses the silent backend: silent() is null when the SDL mixer is in
  // use.
  SilentAudioBackend& Silent() { return *engine().Service<platform::AudioSystem>().silent(); }

  AudioClip* clip = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLength) {
  source->SetClip(clip);
  source->Play();
  // Nine steps reach 0.9 s of the 1 s clip. The tenth reaches the end, where time() stays at the
  // full length instead of going back to 0.
  Frames(9, 0.1f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.9f, 1e-4f);
  Frames(1, 0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 1.f);
  source->Play();  // restarts from the beginning
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndLeavingItFinishesTheRound) {
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  // 2.5 s of a 1 s loop is two rounds plus 0.5 s. Once looping is off, four more frames reach 0.9
  // s and the fifth ends the round.
  Frames(25, 0.1f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  source->SetLoop(false);
  Frames(4, 0.1f);
  EXPECT_TRUE(source->isPlaying());
  Frames(1, 0.1f);
  EXPECT_FALSE(source->isPlaying());
  // Further rounds add no log entries, and the entry keeps the loop flag the voice started with,
  // although looping is off by now.
  ASSERT_EQ(Silent().played().size(), 1u);
  EXPECT_TRUE(Silent().played()[0].loop);
}

TEST_F(AudioSourceTest, OneShotsAreLoggedAndDoNotCountAsPlaying) {
  AudioClip* coin = AudioClip::Create("Coin", 0.3f);
  source->SetVolume(0.5f);
  // Moves the clock to 0.3 s so that the logged startTime has a value other than 0 to match.
  Frames(3, 0.1f);
  source->PlayOneShot(coin, 0.5f);
  source->PlayOneShot(coin);
  EXPECT_FALSE(source->isPlaying());
  const auto& log = Silent().played();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].clip, "Coin");
  // The one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25. The second call passes no
  // scale and gets the plain 0.5.
  EXPECT_FLOAT_EQ(log[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
  EXPECT_FALSE(log[0].loop);
  EXPECT_NEAR(log[0].startTime, 0.3, 1e-6);
  EXPECT_EQ(Silent().PlayCount("Coin"), 2);
  EXPECT_EQ(Silent().ActiveVoiceCount(), 2u);
  source->Stop();  // stops one-shots too
  EXPECT_EQ(Silent().ActiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, MuteAndListenerVolumeReachPlayingVoices) {
  source->SetClip(clip);
  source->SetVolume(0.8f);
  source->Play();
  const int voice = Silent().played().back().voice;
  source->SetMute(true);
  EXPECT_FLOAT_EQ(Silent().FindVoice(voice)->volume, 0.f);
  source->SetMute(false);
  platform::AudioListener::SetVolume(0.5f);
  // 0.8 from the source times 0.5 from the listener. No frame runs in between, so the change must
  // reach the voice at once.
  EXPECT_FLOAT_EQ(Silent().FindVoice(voice)->volume, 0.4f);
  platform::AudioListener::SetVolume(3.f);  // clamped
  EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 1.f);
}

TEST_F(AudioSourceTest, PausesKeepThePosition) {
  source->SetClip(clip);
  source->Play();
  Frames(3, 0.1f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Two seconds would outlast the clip if the paused source kept counting.
  Frames(20, 0.1f);
  source->UnPause();
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  platform::AudioListener::SetPause(true);  // the clock stops; the source still counts as playing
  Frames(20, 0.1f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Silent().FindVoice(Silent().played().back().voice)->paused);
  platform::AudioListener::SetPause(false);
  platform::Time::SetTimeScale(0.f);  // game time stands still: so does the clip
  Frames(20, 0.1f);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  platform::Time::SetTimeScale(1.f);
  // 0.3 s + 0.7 s is exactly the clip's length, so the clip ends here only if none of the three
  // halts let time slip through.
  Frames(7, 0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchStretchesTheTiming) {
  source->SetClip(clip);
  source->SetPitch(2.f);
  source->Play();
  // At pitch 2, 0.4 s of frames covers 0.8 s of the clip. At pitch 0.5 the remaining 0.2 s takes
  // 0.4 s: three frames reach 0.95 s and the fourth ends it.
  Frames(4, 0.1f);
  EXPECT_NEAR(source->time(), 0.8f, 1e-4f);
  source->SetPitch(0.5f);  // no jump in position
  EXPECT_NEAR(source->time(), 0.8f, 1e-4f);
  Frames(3, 0.1f);
  EXPECT_TRUE(source->isPlaying());
  Frames(1, 0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisableStops) {
  platform::GameObject* go = engine().CreateGameObject("Music");
  // The object is inactive while it is set up, so playOnAwake, left at its default here, cannot
  // act before the clip and the loop flag are in place.
  go->SetActive(false);
  auto* music = go->AddComponent<AudioSource>();
  music->SetClip(clip);
  music->SetLoop(true);
  EXPECT_TRUE(Silent().played().empty());
  go->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(Silent().ActiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
  source->SetClip(clip);
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Silent().played().empty());
  // This log is the fixture's captured messages, not the backend's play log that a local of the
  // same name refers to in the one-shot test.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "disabled audio source"));
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsVoices) {
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(clip);
  engine().Destroy(source->gameObject());
  Frames(1);
  EXPECT_EQ(Silent().ActiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ClipRegistryIsByNameAndShared) {
  EXPECT_EQ(AudioClip::Find("Click"), clip);
  // Creating under a taken name updates the same object, so pointers that sources hold stay good
  // and see the new length.
  EXPECT_EQ(AudioClip::Create("Click", 2.f), clip);
  EXPECT_FLOAT_EQ(clip->length(), 2.f);
  AudioClip* tone = AudioClip::Create("Tone", std::vector<float>(22050, 0.f), 44100);
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
  EXPECT_EQ(AudioClip::Find("Missing"), nullptr);
}

}  // namespace

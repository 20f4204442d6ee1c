/*
 * Checks looping background music on the silent audio back-end: the one track that starts with its
 * scene, and the loops that BGMusic keeps per key. Objects are built from JSON or in code, and
 * results are read from the audio sources and the back-end's play log. Music and sound system find
 * each other through statics, which the fixture resets around each test. A preference counts at
 * creation when set before the object is built; a later change has to be re-applied.
 */
#include <gtest/gtest.h>

#include "audio/BackgroundMusic.h"
#include "audio/SoundFixture.h"
#include "platform/prefs/Prefs.h"

using audio::BackgroundSound;
using audio::BGMusic;
using platform::AudioSource;
using platform::Prefs;

namespace {

class MusicTest : public audio_test::SoundTest {
 protected:
  // `src` names the object's own "Music", a reference that Build resolves by path before it wakes
  // the tree. With playOnAwake off, the source does not start by itself.
  static constexpr const char* kMusicObject = R"({
    "name": "Music",
    "components": [ { "type": "AudioSource", "playOnAwake": false, "loop": true },
                    { "type": "BackgroundMusic" },
                    { "type": "BackgroundSound", "src": { "ref": "Music" } } ] })";
  static constexpr const char* kSystemObject = R"({
    "name": "Sounds", "components": [ { "type": "SoundSystem" } ] })";
};

TEST_F(MusicTest, MusicStartsOnceWhicheverWakesFirst) {
  for (bool systemFirst : {true, false}) {
    SCOPED_TRACE(systemFirst ? "system first" : "music first");
    // Both rounds share one back-end, so without this the second would still see the first round's
    // "music".
    Silent().ClearLog();
    platform::GameObject* a = Build(systemFirst ? kSystemObject : kMusicObject);
    platform::GameObject* b = Build(systemFirst ? kMusicObject : kSystemObject);
    Frames(2);
    AudioSource* src = BackgroundSound::Instance()->src.Get();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->loop());
    EXPECT_FLOAT_EQ(src->volume(), 0.5f);
    EXPECT_FALSE(src->mute());
    EXPECT_EQ(Played(), std::vector<std::string>{"music"});
    engine().DestroyImmediate(a);
    engine().DestroyImmediate(b);
  }
}

TEST_F(MusicTest, MusicObjectSurvivesSceneLoadsAndStartsMutedWhenMusicIsOff) {
  Prefs::SetInt("music_enabled", 0);
  platform::GameObject* music = Build(R"({
    "name": "Music", "components": [ { "type": "AudioSource" }, { "type": "BackgroundMusic" } ] })");
  EXPECT_EQ(music->scene(), engine().keepAliveScene());
  EXPECT_TRUE(music->GetComponent<AudioSource>()->mute());
  platform::Ref<platform::GameObject> other(Build(R"({
    "name": "Other", "components": [ { "type": "AudioSource" } ] })"));
  engine().ActivateScene(std::make_unique<platform::Scene>("Next"));
  EXPECT_FALSE(other);
  EXPECT_EQ(engine().Find("Music"), music);
}

TEST_F(MusicTest, MusicStateMutesAtCreationAndWhenReapplied) {
  Prefs::SetInt("MusicState", 0);
  Build(kSystemObject);
  Build(kMusicObject);
  AudioSource* src = BackgroundSound::Instance()->src.Get();
  EXPECT_TRUE(src->mute());
  // Storing the switch is not enough for a live source; InvokeEvents makes it read the value
  // again.
  Prefs::SetInt("MusicState", 1);
  audio::SoundPlayer::InvokeEvents();
  EXPECT_FALSE(src->mute());
}

TEST_F(MusicTest, PooledLoopsKeepOneSourcePerKeyAndReuseStoppedOnes) {
  Build(kSystemObject);
  auto* bg = engine().CreateGameObject("Loops")->AddComponent<BGMusic>();
  EXPECT_EQ(BGMusic::Instance(), bg);

  bg->Play("Loop");
  bg->Play("Loop");
  ASSERT_EQ(bg->inGame.size(), 1u);
  AudioSource* first = bg->inGame.at("Loop").Get();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(first->loop());
  EXPECT_FLOAT_EQ(first->volume(), 0.3f);

  // Stop moves the source from `inGame` to the idle `sources`; the next Play takes that same
  // source back out, leaving the pool empty.
  bg->Stop("Loop");
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(bg->sources.size(), 1u);
  bg->Play("Loop");
  EXPECT_EQ(bg->inGame.at("Loop").Get(), first);
  EXPECT_TRUE(bg->sources.empty());

  bg->Play("Click");
  bg->Play("Nope");  // unknown group: nothing
  std::vector<AudioSource*> all;
  bg->gameObject()->GetComponents(all);
  // One source for "Loop" and one for "Click".
  EXPECT_EQ(all.size(), 2u);
  bg->ClearSounds();
  EXPECT_TRUE(bg->inGame.empty());
  EXPECT_EQ(bg->sources.size(), 2u);
  for (AudioSource* s : all) EXPECT_FALSE(s->isPlaying());
}

}  // namespace

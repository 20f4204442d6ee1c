/*
 * Plays sound effects mostly through the static SoundPlayer calls and checks which clips reach the
 * silent back-end, at what volume, and what becomes of the effect objects. MakeSystem or Build
 * puts a SoundSystem into the engine; it registers itself with SoundPlayer, finds the containers
 * of a key and plays them on effect objects that are pooled after use. Preferences hold the on/off
 * switches and the last clip of a non-repeating group. Tests step time with Frames, so lifetimes
 * are checked by counting frames against clip lengths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "audio/PlaySoundAction.h"
#include "audio/SoundFixture.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"

using audio::SoundPlayer;
using audio::SoundSystem;
using platform::Prefs;

namespace {

class SoundSystemTest : public audio_test::SoundTest {};

TEST_F(SoundSystemTest, StartUpWritesMissingSwitchesAndKeepsStoredOnes) {
  // Only one switch is stored beforehand. The reads below default to -1, which tells a missing key
  // from a stored 0.
  Prefs::SetInt("music_enabled", 0);
  SoundSystem* system = MakeSystem();
  EXPECT_EQ(Prefs::GetInt("sound_enabled", -1), 1);
  EXPECT_EQ(Prefs::GetInt("music_enabled", -1), 0);
  EXPECT_TRUE(system->isInit);
  EXPECT_EQ(SoundPlayer::soundSystem(), system);
}

TEST_F(SoundSystemTest, OneShotPlaysItsClipThenGoesBackToThePoolAndServesTheNextOne) {
  MakeSystem();
  SoundPlayer::PlaySoundFx("Click");
  auto fx = Effects();
  ASSERT_EQ(fx.size(), 1u);
  platform::Ref<audio::SoundFx> ref(fx[0]);
  platform::GameObject* object = fx[0]->gameObject();
  platform::AudioSource* source = fx[0]->audioSource.Get();
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.8f);
  EXPECT_EQ(Played(), std::vector<std::string>{"click"});

  // "click" lasts 0.07 s; the object lives 0.1 s longer, then it is released: stopped, in no
  // scene, and every handle to it reads as gone.
  Frames(8, 0.02f);
  // 8 frames of 0.02 s make 0.16 s, just short of 0.07 + 0.1 = 0.17 s; the next 3 reach 0.22 s,
  // past the release.
  EXPECT_TRUE(ref);
  Frames(3, 0.02f);
  EXPECT_FALSE(ref);
  // The plain pointers stay usable after the release because the object waits in the pool and is
  // not deleted; only the Ref handles read as gone.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(object->scene(), nullptr);
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(Played(), std::vector<std::string>{"click"}) << "the clip played once";

  // The next one-shot reuses that object and plays its own clip, once, and is released again.
  SoundPlayer::PlaySoundFx("Pair");
  fx = Effects();
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->gameObject(), object);
  EXPECT_EQ(fx[0]->audioSource.Get(), source);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  // Either clip of the group may be chosen, so the log is compared with the one this play took.
  const std::string clip = source->clip()->name;
  EXPECT_TRUE(clip == "pickup" || clip == "drop") << clip;
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", clip}));
  platform::Ref<audio::SoundFx> second(fx[0]);
  // The cast rounds down and the 2 extra frames carry the run past the release: a 0.07 s clip
  // would give 8 + 2 frames, or 0.2 s against 0.17 s.
  Frames(static_cast<int>((source->clip()->length() + 0.1f) / 0.02f) + 2, 0.02f);
  EXPECT_FALSE(second);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", clip}));
}

TEST_F(SoundSystemTest, NothingPlaysForNoSoundUnknownEmptyOrAbsentGroups) {
  SoundPlayer::PlaySoundFx("Click");  // no sound system yet
  SoundSystem* system = MakeSystem();
  for (const char* name : {"-", "Nope", "Empty"}) {
    SCOPED_TRACE(name);
    SoundPlayer::PlaySoundFx(name);
    SoundPlayer::PlayLoopFX(name);
    SoundPlayer::StopLoopFX(name);
    SoundPlayer::PlayNotRepeatSoundFx(name);
    SoundPlayer::PlayNotPlaying(name);
    // "Empty" is a known group with nothing to play, so its container is found; the other two
    // names give null.
    EXPECT_EQ(SoundPlayer::getContainer(name) == nullptr, std::string(name) != "Empty");
  }
  EXPECT_TRUE(Effects().empty());
  EXPECT_TRUE(Played().empty());

  // Destroying the system also clears SoundPlayer's pointer to it. The calls after that do
  // nothing, and SetSoundEnabled does not even write its preference, so the 1 stored at start-up
  // remains.
  engine().DestroyImmediate(system->gameObject());
  EXPECT_EQ(SoundPlayer::soundSystem(), nullptr);
  SoundPlayer::PlaySoundFx("Click");
  SoundPlayer::SetSoundEnabled(false);
  EXPECT_EQ(SoundPlayer::getContainer("Click"), nullptr);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Prefs::GetInt("sound_enabled"), 1);
}

TEST_F(SoundSystemTest, AbsentClipEntriesPlayNothingAndPresentOnesPlay) {
  MakeSystem();
  // A draw that lands on an absent entry is silent and is not replaced by another. The bounds rest
  // on chance: 30 draws must hit "coin" at least once and an absent entry at least once.
  for (int i = 0; i < 30; ++i) SoundPlayer::PlaySoundFx("Holes");
  const auto played = Played();
  EXPECT_FALSE(played.empty());
  EXPECT_LT(played.size(), 30u);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()), std::set<std::string>{"coin"});
}

TEST_F(SoundSystemTest, MasterGateStopsCreationAndSoundStateMutes) {
  MakeSystem();
  // The two switches act at different points: with "sound_enabled" at 0 no effect object is made
  // at all, while "SoundState" at 0 lets the effect be created and play, but muted.
  SoundPlayer::SetSoundEnabled(false);
  EXPECT_EQ(Prefs::GetInt("sound_enabled", -1), 0);
  SoundPlayer::PlaySoundFx("Click");
  SoundPlayer::PlayLoopFX("Loop");
  SoundPlayer::PlayNotPlaying("Click");
  EXPECT_TRUE(Effects().empty());

  SoundPlayer::SetSoundEnabled(true);
  Prefs::SetInt("SoundState", 0);
  SoundPlayer::PlaySoundFx("Click");
  ASSERT_EQ(Effects().size(), 1u);
  audio::SoundFx* fx = Effects()[0];
  EXPECT_TRUE(fx->audioSource->mute());
  EXPECT_TRUE(fx->audioSource->isPlaying());

  // A live effect keeps its state until the switches are re-applied.
  Prefs::SetInt("SoundState", 1);
  EXPECT_TRUE(fx->audioSource->mute());
  SoundPlayer::InvokeEvents();
  EXPECT_FALSE(fx->audioSource->mute());
}

TEST_F(SoundSystemTest, ContainersWithOneKeyInSeveralConfigsFormOneGroup) {
  const auto* a = MakeConfig({{"Mix", 0.2f, {"pickup"}}, {"Other", 1.f, {"win"}}});
  const auto* b = MakeConfig({{"Mix", 0.9f, {"drop"}}});
  SoundSystem* system = MakeSystem({a, b});
  ASSERT_EQ(system->nameToSoundList.at("Mix").size(), 2u);
  // Comparing addresses shows that the system points into the configurations instead of copying
  // them, and keeps the order in which they were given.
  EXPECT_EQ(system->nameToSoundList.at("Mix")[0], &a->SoundsList[0]);
  EXPECT_EQ(system->nameToSoundList.at("Mix")[1], &b->SoundsList[0]);

  for (int i = 0; i < 40; ++i) SoundPlayer::PlaySoundFx("Mix");
  std::set<std::string> clips;
  for (const auto& r : Silent().played()) {
    clips.insert(r.clip);
    // Volume belongs to the container the clip was drawn from, not to the key, so "pickup" must
    // play at 0.2 and "drop" at 0.9 within one group.
    EXPECT_FLOAT_EQ(r.volume, r.clip == "pickup" ? 0.2f : 0.9f);
  }
  EXPECT_EQ(clips, (std::set<std::string>{"pickup", "drop"}));
}

TEST_F(SoundSystemTest, NonRepeatingPlayAlternatesAndRemembersTheLastClip) {
  MakeSystem();
  for (int i = 0; i < 6; ++i) SoundPlayer::PlayNotRepeatSoundFx("Pair");
  const auto played = Played();
  ASSERT_EQ(played.size(), 6u);
  // With two clips in the group, avoiding the last one means strict alternation.
  for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
  EXPECT_EQ(Prefs::GetString("OldSoundName_Pair"), played.back());
  EXPECT_FLOAT_EQ(Silent().played().back().volume, 0.5f);
}

TEST_F(SoundSystemTest, NonRepeatingPlayOfOneClipIsANormalPlay) {
  MakeSystem();
  // A single clip leaves nothing to alternate with, so it repeats and no last name is stored.
  SoundPlayer::PlayNotRepeatSoundFx("Click");
  SoundPlayer::PlayNotRepeatSoundFx("Click");
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", "click"}));
  EXPECT_FALSE(Prefs::HasKey("OldSoundName_Click"));
}

TEST_F(SoundSystemTest, NonRepeatingPlayFallsBackWhenEveryCandidateHasTheLastName) {
  // The empty name becomes a null entry. Both real clips carry the stored last name, so ruling
  // that name out leaves no candidate, and the play must still be heard.
  MakeSystem({MakeConfig({{"Same", 1.f, {"coin", "", "coin"}}})});
  Prefs::SetString("OldSoundName_Same", "coin");
  SoundPlayer::PlayNotRepeatSoundFx("Same");
  SoundPlayer::PlayNotRepeatSoundFx("Same");
  EXPECT_EQ(Played(), (std::vector<std::string>{"coin", "coin"}));
}

TEST_F(SoundSystemTest, NonRepeatingPlayDiffersAcrossRestarts) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "pt_sound_no_repeat";
  // A folder left by an earlier run could already hold a last clip and switches.
  std::filesystem::remove_all(dir);
  Prefs::Use(platform::SqlitePrefs::Open(dir));
  MakeSystem();
  SoundPlayer::PlayNotRepeatSoundFx("Pair");
  const std::string last = Played().back();
  ShutDown();  // quits: preferences are committed

  // A new run on the same file: its first choice avoids the previous run's last clip.
  Prefs::Use(platform::SqlitePrefs::Open(dir));
  EXPECT_EQ(Prefs::GetString("OldSoundName_Pair"), last);
  {
    // MakeSystem creates its object in Engine::Current(), so it works with this second engine. The
    // log is read from `second` directly because Played() goes through the fixture's own engine.
    platform::Engine second;
    MakeSystem();
    SoundPlayer::PlayNotRepeatSoundFx("Pair");
    const auto& log = second.Service<platform::AudioSystem>().silent()->played();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].clip, last);
  }
  Prefs::Reset();
  std::filesystem::remove_all(dir);
}

TEST_F(SoundSystemTest, LoopRunsUntilStoppedAndOnlyOncePerKey) {
  MakeSystem();
  SoundPlayer::PlayLoopFX("Loop");
  SoundPlayer::PlayLoopFX("Loop");
  ASSERT_EQ(Effects().size(), 1u);
  platform::Ref<audio::SoundFx> loop(Effects()[0]);
  EXPECT_TRUE(loop->audioSource->loop());
  EXPECT_FLOAT_EQ(loop->audioSource->volume(), 0.3f);

  // 60 frames of 0.25 s make 15 s; a one-shot of that length would have been released after 10.1
  // s.
  Frames(60, 0.25f);  // far past the 10 s clip
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->audioSource->isPlaying());

  SoundPlayer::StopLoopFX("Loop");
  Frames(1);
  EXPECT_FALSE(loop);
  SoundPlayer::PlayLoopFX("Loop");
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(SoundSystemTest, LoopWhoseObjectDiedDoesNotBlockItsKey) {
  SoundSystem* system = MakeSystem();
  SoundPlayer::PlayLoopFX("Loop");
  ASSERT_EQ(Effects().size(), 1u);
  // The loop dies without StopLoopFX, so the system is left with an entry whose object is gone.
  // The next PlayLoopFX must count that key as free and store a live effect.
  engine().DestroyImmediate(Effects()[0]->gameObject());
  SoundPlayer::PlayLoopFX("Loop");
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_TRUE(system->fxloop.at("Loop"));
}

TEST_F(SoundSystemTest, PlayNotPlayingWaitsForTheSameClipToEnd) {
  SoundSystem* system = MakeSystem();
  SoundPlayer::PlayNotPlaying("Click");
  SoundPlayer::PlayNotPlaying("Click");
  EXPECT_EQ(Played().size(), 1u);
  // 0.1 s lies between the clip's end at 0.07 s and the release at 0.17 s: what blocks a replay is
  // the clip still sounding, not the object still existing.
  Frames(5, 0.02f);  // clip over (0.07 s), object not yet gone
  SoundPlayer::PlayNotPlaying("Click");
  EXPECT_EQ(Played().size(), 2u);
  Frames(20, 0.02f);
  SoundPlayer::PlayNotPlaying("Nope");  // drops the dead entries
  EXPECT_TRUE(system->playingClips.empty());
}

TEST_F(SoundSystemTest, DataBuiltSystemAndActionPlayThroughTheFacade) {
  platform::GameObject* root = Build(R"({
    "name": "Audio",
    "components": [ { "type": "SoundSystem", "_collections": ["Configs/SoundConfig"] },
                    { "type": "PlaySoundAction", "_clipName": "Click" } ] })");
  root->GetComponent<audio::PlaySoundAction>()->Fire();
  EXPECT_EQ(Played(), std::vector<std::string>{"click"});
}

TEST_F(SoundSystemTest, BrokenOneShotTemplateIsReportedOnceAndPlainObjectsAreUsed) {
  ExpectErrors();
  platform::GameObject* go = engine().CreateGameObject("Sounds");
  // Kept inactive so that the template path is set before the system wakes.
  go->SetActive(false);
  go->AddComponent<SoundSystem>()->SetOneShotTemplate("Templates/NoSuchSoundFx");
  go->SetActive(true);
  SoundPlayer::PlaySoundFx("Click");
  SoundPlayer::PlaySoundFx("Click");
  EXPECT_EQ(Played().size(), 2u);
  // Both plays are heard although the template is missing, and the second does not report it
  // again.
  EXPECT_EQ(log.Messages(platform::LogLevel::Error).size(), 1u);
}

TEST_F(SoundSystemTest, GameContentNamesEveryGroupTheGamePlays) {
  // The content root must change before MakeSystem, which is given no configurations here and so
  // uses the registry's SoundConfig.
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  SoundSystem* system = MakeSystem();
  for (const char* group : {"Click", "Win", "Lose", "StepPopup", "Currency_Added", "Item_Sold", "Building_Constructed",
                            "Building_Destroyed", "Upgrade_Successful", "Upgrade_Failed", "BackgroundMusic"}) {
    SCOPED_TRACE(group);
    const audio::SoundContainer* c = system->GetContainer(group);
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(c->clips.empty());
    // A null entry would make some plays of the group silent, as with "Holes".
    for (platform::AudioClip* clip : c->clips) EXPECT_NE(clip, nullptr);
  }
}

}  // namespace

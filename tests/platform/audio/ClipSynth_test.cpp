/*
 * Checks the generated game sounds at three stages: the float samples ClipSynth mixes from tones,
 * the named clips GameClips renders, and the 16-bit samples AudioClip stores. The sounds are
 * judged by measured properties such as peak level, quiet edges and a smooth loop seam, not
 * against recorded data, so a sound may be retuned within those bounds. Clips registered for
 * deferred rendering get their samples on first use or one at a time through RenderOnePending. The
 * registry behind this is static, so GameClipsTest empties it before and after each test.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/GameClips.h"

using platform::AudioClip;
using platform::ClipSynth;
using platform::GameClips;
using platform::Tone;

namespace {

// Returns the largest absolute value in the half-open range from..to, cut off at the end of s. An
// empty range gives 0.
float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float peak = 0.f;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// A clip's stored samples back in -1..1.
std::vector<float> AsFloats(const std::vector<std::int16_t>& pcm) {
  // 32767 is the factor ToPcm scales by, so a stored 32767 comes back as exactly 1.
  std::vector<float> s(pcm.size());
  std::transform(pcm.begin(), pcm.end(), s.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32767.f; });
  return s;
}

// How far sample i departs from the straight line through its two neighbours: large where the
// wave has a corner or a jump, tiny across smooth sound.
float Bend(const std::vector<float>& s, std::size_t i) {
  // The indices wrap, so sample 0 has the last sample as its left neighbour and a loop's seam is
  // measured like an inner point. Adding n before subtracting 1 keeps the unsigned index right at
  // i = 0. s must not be empty, or the modulo divides by zero. Samples 0, 0.1, 0.2 give 0; samples
  // 0, 0.5, 0 give 1.
  const std::size_t n = s.size();
  return std::abs(s[(i + n - 1) % n] - 2.f * s[i] + s[(i + 1) % n]);
}

class GameClipsTest : public ::testing::Test {
 protected:
  GameClipsTest() { AudioClip::ResetStatics(); }
  ~GameClipsTest() override { AudioClip::ResetStatics(); }
};

TEST_F(GameClipsTest, EveryClipIsRegisteredAudibleBelowFullScaleAndFreeOfClicks) {
  platform::RegisterGameClips();
  // The count is fixed here, so adding or removing a game clip means changing this number as well.
  ASSERT_EQ(GameClips::Names().size(), 9u);
  for (std::string_view name : GameClips::Names()) {
    SCOPED_TRACE(std::string(name));
    const AudioClip* clip = AudioClip::Find(name);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> s = AsFloats(clip->samples());
    EXPECT_EQ(clip->frequency(), GameClips::kFrequency);
    EXPECT_FLOAT_EQ(clip->length(), GameClips::Length(name));
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(s.size()) / GameClips::kFrequency);
    // Music is the looping clip: it has its own length limits and skips the quiet-tail check
    // below, because its end runs into its start instead of fading out.
    if (name == "music") {
      EXPECT_GE(clip->length(), 4.f);
      EXPECT_LE(clip->length(), 20.f);
    } else {
      EXPECT_GE(clip->length(), 0.04f);
      EXPECT_LE(clip->length(), 2.f);
    }
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    const float peak = Peak(s, 0, s.size());
    EXPECT_GT(peak, 0.3f);
    // Measured on stored samples, where ToPcm has already clamped at 1, so a peak of at most 0.8
    // also shows that nothing was cut off.
    EXPECT_LE(peak, 0.8f);
    // Starts from silence (a loop too, so its first play does not click either).
    EXPECT_LT(std::abs(s.front()), 0.02f);
    if (name != "music") {
      // One 500th of a second is 2 ms; at 44100 Hz, for instance, that is 88 samples. Clips of the
      // required 0.04 s or more are longer than this, so the subtraction below stays above zero.
      const std::size_t twoMs = GameClips::kFrequency / 500;
      EXPECT_LT(Peak(s, s.size() - twoMs, s.size()), 0.02f);
    }
  }
}

TEST_F(GameClipsTest, MusicJoinsItsEndToItsStartAsSmoothlyAsAnywhereInside) {
  const std::vector<float> s = GameClips::Render("music");
  ASSERT_GT(s.size(), 1000u);
  float inside = 0.f;
  // Only inner samples set the bound. The two end samples, whose neighbours lie across the seam,
  // are then compared with it.
  for (std::size_t i = 1; i + 1 < s.size(); ++i) inside = std::max(inside, Bend(s, i));
  EXPECT_LE(Bend(s, 0), inside);
  EXPECT_LE(Bend(s, s.size() - 1), inside);
  EXPECT_LT(std::abs(s.front() - s.back()), 0.01f);
}

TEST_F(GameClipsTest, RenderingIsDeterministicAndLengthsMatchWithoutSamples) {
  // The deferred-rendering test relies on this: it compares stored samples with a second Render of
  // the same name.
  EXPECT_EQ(GameClips::Render("coin"), GameClips::Render("coin"));
  EXPECT_TRUE(GameClips::Render("no such clip").empty());
  EXPECT_EQ(GameClips::Length("no such clip"), 0.f);

  // With false the clips get a length but no samples, so the length has to be known without
  // rendering.
  platform::RegisterGameClips(false);
  for (std::string_view name : GameClips::Names()) {
    const AudioClip* clip = AudioClip::Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_FLOAT_EQ(clip->length(), GameClips::Length(name)) << name;
  }
}

TEST_F(GameClipsTest, SamplesAreSynthesisedOnFirstUseOrOneClipAtATimeBetweenFrames) {
  platform::RegisterGameClips(true);
  // The first use of one clip makes its samples; the others wait for RenderOnePending.
  EXPECT_EQ(AudioClip::Find("coin")->samples(), AudioClip::ToPcm(GameClips::Render("coin")));
  std::size_t rendered = 0;
  while (AudioClip::RenderOnePending()) ++rendered;
  // One fewer than the number of names, because reading the coin's samples above already rendered
  // it.
  EXPECT_EQ(rendered, GameClips::Names().size() - 1);
  for (std::string_view name : GameClips::Names())
    EXPECT_EQ(AudioClip::Find(name)->samples(), AudioClip::ToPcm(GameClips::Render(name))) << name;
  EXPECT_FALSE(AudioClip::RenderOnePending());
  // Samples given later replace the deferred ones.
  platform::RegisterGameClips(true);
  AudioClip::Create("coin", std::vector<float>(10, 0.25f), GameClips::kFrequency);
  // 0.25 * 32767 = 8191.75, which rounds to 8192.
  EXPECT_EQ(AudioClip::Find("coin")->samples(), std::vector<std::int16_t>(10, 8192));
}

// Clips keep 16-bit samples: full scale both ways, rounded, clamped beyond it, NaN silent.
TEST(AudioClipPcm, SamplesAreStoredAsRoundedClampedSixteenBitValues) {
  // The scale is the same both ways, so -1 gives -32767 and not -32768. 0.5 gives 16383.5, stored
  // as 16384, and 1e-5 gives about 0.33, stored as 0.
  const struct {
    float sample;
    std::int16_t stored;
  } kCases[] = {{0.f, 0},      {1.f, 32767},   {-1.f, -32767},     {0.5f, 16384},     {-0.25f, -8192},    {1e-5f, 0},
                {1.5f, 32767}, {-7.f, -32767}, {std::nanf(""), 0}, {INFINITY, 32767}, {-INFINITY, -32767}};
  for (const auto& c : kCases) EXPECT_EQ(AudioClip::ToPcm(c.sample), c.stored) << c.sample;
}

TEST(ClipSynthTest, CircularBufferWrapsToneTailsToTheStart) {
  constexpr int kRate = 8000;
  // The tone lasts from 0.75 s to 1.25 s and so overruns a 1 s buffer by 0.25 s. The circular
  // buffer puts that tail at its start, the 1.5 s buffer holds it from sample kRate on, and the
  // plain 1 s buffer drops it. The loop below covers that tail: kRate / 4 = 2000 samples.
  const Tone tone{.start = 0.75, .duration = 0.5, .frequency = 300.0, .amplitude = 0.5, .decay = 0.2, .second = 0.3};
  ClipSynth loop(1.0, kRate, true);
  loop.Add(tone);
  ClipSynth line(1.5, kRate);
  line.Add(tone);
  ClipSynth cut(1.0, kRate);
  cut.Add(tone);
  for (std::size_t i = 0; i < static_cast<std::size_t>(kRate / 4); ++i) {
    EXPECT_FLOAT_EQ(loop.samples()[i], line.samples()[kRate + i]) << i;
    EXPECT_EQ(cut.samples()[i], 0.f) << i;
  }
}

TEST(ClipSynthTest, EdgesFadeToZeroAndNormaliseSetsThePeak) {
  ClipSynth s(0.5, 8000);
  // Without attack or release, and with an amplitude far above full scale, the quiet edges and the
  // final level must come from the two calls below.
  s.Add({.duration = 0.5, .frequency = 440.0, .amplitude = 3.0, .attack = 0.0, .release = 0.0});
  s.FadeEdges(0.01, 0.01);
  s.Normalise(0.5f);
  const std::vector<float>& v = s.samples();
  EXPECT_FLOAT_EQ(Peak(v, 0, v.size()), 0.5f);
  EXPECT_EQ(v.front(), 0.f);
  EXPECT_EQ(v.back(), 0.f);

  ClipSynth silent(0.1, 8000);
  // A silent buffer has no peak to scale from and must stay silent.
  silent.Normalise(0.5f);
  EXPECT_EQ(Peak(silent.samples(), 0, silent.samples().size()), 0.f);
}

}  // namespace

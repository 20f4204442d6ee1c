/*
 * Synthesises a fixed set of named clips, each by a function that mixes tones on its own ClipSynth
 * and scales them to a chosen peak. The kRecipes table joins a name to its length and function,
 * and lookup, rendering and registration all work from it. Render runs the function anew on each
 * call and keeps no result. Because the last step sets the peak, a tone's amplitude counts only
 * relative to the others in its clip.
 */
#include "platform/audio/GameClips.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"

namespace platform {

namespace {

constexpr int kRate = GameClips::kFrequency;

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A soft struck-bell timbre: FM whose brightness fades faster than the note.
Tone Bell(double start, int midi, double duration, double amplitude, double decay) {
  Tone t;
  t.start = start;
  t.duration = duration;
  t.frequency = Note(midi);
  t.amplitude = amplitude;
  t.attack = 0.004;
  // Limits the fall to 40% of a short note: the 0.09 s bell in Coin gets 0.036 s instead of 0.2 s.
  t.release = std::min(0.2, duration * 0.4);
  t.decay = decay;
  // A modulator at twice the carrier puts the sidebands on odd multiples of the note, so the
  // timbre stays in tune with it.
  t.modRatio = 2.0;
  t.modIndex = 0.9;
  t.modDecay = decay * 0.4;
  return t;
}

std::vector<float> Click() {
  ClipSynth s(0.07, kRate);
  s.Add({.duration = 0.07,
         .frequency = 1500.0,
         .endFrequency = 900.0,
         .amplitude = 1.0,
         .attack = 0.001,
         .release = 0.015,
         .decay = 0.014,
         .second = 0.2});
  s.Normalise(0.5f);
  return s.Take();
}

std::vector<float> Pickup() {
  ClipSynth s(0.16, kRate);
  // The glide rises an octave by equal ratios, so halfway through it is at about 735 Hz, not 780.
  s.Add({.duration = 0.16,
         .frequency = 520.0,
         .endFrequency = 1040.0,
         .amplitude = 1.0,
         .attack = 0.004,
         .release = 0.04,
         .decay = 0.09,
         .modRatio = 1.0,
         .modIndex = 0.8,
         .modDecay = 0.05});
  s.Normalise(0.55f);
  return s.Take();
}

std::vector<float> Drop() {
  ClipSynth s(0.2, kRate);
  s.Add({.duration = 0.2,
         .frequency = 620.0,
         .endFrequency = 260.0,
         .amplitude = 1.0,
         .attack = 0.003,
         .release = 0.05,
         .decay = 0.07,
         .second = 0.3});
  s.Add({.duration = 0.12,
         .frequency = 120.0,
         .endFrequency = 80.0,
         .amplitude = 0.6,
         .attack = 0.004,
         .release = 0.04,
         .decay = 0.04});
  s.Normalise(0.6f);
  return s.Take();
}

std::vector<float> Coin() {
  ClipSynth s(0.45, kRate);
  s.Add(Bell(0.0, 83, 0.09, 0.7, 0.08));   // B5
  // Starts 0.02 s before the first bell ends, so the two overlap, and ends exactly with the buffer
  // (0.07 + 0.38 = 0.45).
  s.Add(Bell(0.07, 88, 0.38, 1.0, 0.12));  // E6
  // Fading before Normalise lets the peak be measured on the finished sound. A fade-in of 0 leaves
  // the attack as it is.
  s.FadeEdges(0.0, 0.02);
  s.Normalise(0.55f);
  return s.Take();
}

std::vector<float> Upgrade() {
  ClipSynth s(0.8, kRate);
  constexpr std::array<int, 4> notes = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < notes.size(); ++i) s.Add(Bell(0.08 * static_cast<double>(i), notes[i], 0.5, 0.8, 0.15));
  // The last bell ends at 0.74 s, so its echoes would run to 0.83 and 0.92 s. The buffer is not
  // circular and drops what passes 0.8 s; the fade-out softens that cut.
  s.Echo(0.09, 0.25, 2);
  s.FadeEdges(0.0, 0.05);
  s.Normalise(0.6f);
  return s.Take();
}

std::vector<float> StageOpen() {
  ClipSynth s(1.4, kRate);
  for (int midi : {60, 64, 67})  // a C major pad that swells and settles
    s.Add({.duration = 1.4,
           .frequency = Note(midi),
           .amplitude = 0.3,
           .attack = 0.25,
           .release = 0.7,
           .second = 0.15,
           .detune = 0.8});
  constexpr std::array<int, 6> sparkle = {84, 86, 88, 91, 93, 96};  // C6 D6 E6 G6 A6 C7
  for (std::size_t i = 0; i < sparkle.size(); ++i)
    s.Add(Bell(0.1 + 0.07 * static_cast<double>(i), sparkle[i], 0.5, 0.22, 0.12));
  s.FadeEdges(0.0, 0.05);
  s.Normalise(0.6f);
  return s.Take();
}

std::vector<float> Win() {
  ClipSynth s(1.6, kRate);
  constexpr std::array<int, 4> run = {67, 72, 76, 79};  // G4 C5 E5 G5
  for (std::size_t i = 0; i < run.size(); ++i) {
    // Notes of 0.22 s start 0.12 s apart, so neighbours overlap; the last ends at 0.58 s, after
    // the chord has begun at 0.5 s.
    const double start = 0.12 * static_cast<double>(i);
    s.Add({.start = start,
           .duration = 0.22,
           .frequency = Note(run[i]),
           .amplitude = 0.6,
           .attack = 0.008,
           .release = 0.06,
           .decay = 0.14,
           .modRatio = 1.0,
           .modIndex = 0.7,
           .modDecay = 0.1});
  }
  for (int midi : {72, 76, 79, 84})  // the closing C major chord
    s.Add({.start = 0.5,
           .duration = 1.1,
           .frequency = Note(midi),
           .amplitude = 0.35,
           .attack = 0.01,
           .release = 0.35,
           .decay = 0.5,
           .modRatio = 1.0,
           .modIndex = 0.6,
           .modDecay = 0.25,
           .detune = 0.7});
  s.Echo(0.15, 0.2, 1);
  s.FadeEdges(0.0, 0.05);
  s.Normalise(0.7f);
  return s.Take();
}

std::vector<float> Lose() {
  ClipSynth s(1.3, kRate);
  constexpr std::array<int, 3> steps = {67, 66, 65};  // G4 F#4 F4, sliding down
  for (std::size_t i = 0; i < steps.size(); ++i)
    s.Add({.start = 0.22 * static_cast<double>(i),
           .duration = 0.26,
           .frequency = Note(steps[i]),
           .amplitude = 0.6,
           .attack = 0.01,
           .release = 0.06,
           .decay = 0.25,
           .second = 0.25,
           .third = 0.2});
  // The fourth step, E4, sinks by 7%, a little over a semitone, and fills the clip to its end at
  // 1.3 s.
  s.Add({.start = 0.66,
         .duration = 0.64,
         .frequency = Note(64),
         .endFrequency = Note(64) * 0.93,
         .amplitude = 0.7,
         .attack = 0.01,
         .release = 0.25,
         .decay = 0.4,
         .second = 0.25,
         .third = 0.2});
  s.FadeEdges(0.0, 0.03);
  s.Normalise(0.55f);
  return s.Take();
}

// Four bars at 96 beats a minute (10 s): a C major pentatonic arpeggio with a soft echo over a
// pad and bass (C, Am, F, Gsus). Rendered on a circular buffer, so tails wrap round to the start
// and the loop has no seam; the last bar thins out so the loop also starts near silence.
std::vector<float> Music() {
  // An eighth note lasts 0.3125 s and a bar 2.5 s, so four bars fill the 10 s that kRecipes gives
  // for this clip.
  constexpr double kEighth = 60.0 / 96.0 / 2.0;
  constexpr double kBar = 8 * kEighth;
  ClipSynth s(4 * kBar, kRate, true);

  const std::array<std::vector<int>, 4> arpeggio = {{
      {72, 76, 79, 81, 79, 76, 74, 76},
      {69, 72, 76, 79, 76, 72, 69, 72},
      {69, 72, 74, 81, 79, 74, 72, 69},
      {67, 72, 74, 79, 74},
  }};
  for (std::size_t bar = 0; bar < arpeggio.size(); ++bar)
    for (std::size_t i = 0; i < arpeggio[bar].size(); ++i) {
      const double start = static_cast<double>(bar) * kBar + static_cast<double>(i) * kEighth;
      const double duration = std::min(1.2, 4 * kBar - 0.05 - start);
      s.Add(Bell(start, arpeggio[bar][i], duration, 0.22, 0.35));
    }
  // Comes before the pad and bass so that only the arpeggio echoes. The last bell's echo runs from
  // 9.375 to 10.575 s and wraps into the first 0.575 s.
  s.Echo(2 * kEighth, 0.25, 1);

  const std::array<std::array<int, 4>, 4> chords = {{
      {48, 55, 60, 64},  // C: bass C3, pad G3 C4 E4
      {45, 57, 60, 64},  // Am
      {41, 57, 60, 65},  // F
      {43, 55, 60, 62},  // Gsus
  }};
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const double start = static_cast<double>(bar) * kBar;
    const bool last = bar + 1 == chords.size();
    s.Add({.start = start,
           .duration = last ? kBar - 0.3 : kBar - 0.1,
           .frequency = Note(chords[bar][0]),
           .amplitude = 0.22,
           .attack = 0.03,
           .release = 0.3,
           .decay = 1.2,
           .second = 0.3});
    // Each pad but the last runs 0.6 s into the next bar, falling while the next one rises. The
    // last stops 0.2 s before the end, so no chord spills over the join.
    for (std::size_t k = 1; k < 4; ++k)
      s.Add({.start = start,
             .duration = last ? kBar - 0.2 : kBar + 0.6,
             .frequency = Note(chords[bar][k]),
             .amplitude = 0.1,
             .attack = 0.5,
             .release = last ? 1.0 : 0.8,
             .second = 0.2,
             .detune = 0.6});
  }
  s.Normalise(0.45f);
  return s.Take();
}

struct Recipe {
  std::string_view name;
  double seconds;
  std::vector<float> (*render)();
};

// The seconds must equal the length each function gives its ClipSynth; Length reads this table and
// does not render to find out. The order here is the order of Names().
constexpr std::array<Recipe, 9> kRecipes = {{
    {"click", 0.07, &Click},
    {"pickup", 0.16, &Pickup},
    {"drop", 0.2, &Drop},
    {"coin", 0.45, &Coin},
    {"upgrade", 0.8, &Upgrade},
    {"stage_open", 1.4, &StageOpen},
    {"win", 1.6, &Win},
    {"lose", 1.3, &Lose},
    {"music", 10.0, &Music},
}};

// Has static storage, so the span that Names() returns stays valid for the whole run.
constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
  std::array<std::string_view, kRecipes.size()> names{};
  for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
  return names;
}();

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

std::span<const std::string_view> GameClips::Names() { return kNames; }

float GameClips::Length(std::string_view name) {
  const Recipe* r = FindRecipe(name);
  if (!r) return 0.f;
  // The same rounding as the synthesiser, so the length matches the rendered samples.
  return static_cast<float>(std::round(r->seconds * kRate)) / static_cast<float>(kRate);
}

std::vector<float> GameClips::Render(std::string_view name) {
  const Recipe* r = FindRecipe(name);
  return r ? r->render() : std::vector<float>{};
}

void RegisterGameClips(bool withSamples) {
  for (const Recipe& r : kRecipes) {
    // r.render is handed over as a function, not called, so registering synthesises nothing by
    // itself.
    if (withSamples)
      AudioClip::CreateDeferred(r.name, GameClips::Length(r.name), kRate, r.render);
    else
      AudioClip::Create(r.name, GameClips::Length(r.name));
  }
}

}  // namespace platform

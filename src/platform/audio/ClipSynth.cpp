/*
 * Mixes sine tones into one float buffer and then shapes that buffer with echo, fades and scaling.
 * Add and Echo write through Accumulate, which drops or wraps a sample that falls beyond the end.
 * Sums are not limited while mixing and may pass 1, so Normalise belongs after the last step that
 * changes the level. Take moves the buffer out, so it comes at the very end.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// 0 -> 1 along half a cosine: a ramp with no corner at either end.
double RaisedCosine(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// sin() from a table with linear interpolation: several times faster than std::sin, and its
// error (below 1e-6) is far under the 16-bit noise floor.
class SineTable {
 public:
  static constexpr int kSize = 4096;

  // The entry at kSize closes the turn, so the last cell can read _values[i + 1] too.
  SineTable() {
    for (int i = 0; i <= kSize; ++i) _values[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSize);
  }
  double operator()(double phase) const {
    double x = phase * (kSize / kTwoPi);
    // Wraps a phase of either sign into one turn: x = -1024 has a floor of -1 and becomes 3072. A
    // tiny negative x can round up to exactly 4096, hence the cap on i below.
    if (x < 0.0 || x >= kSize) x -= kSize * std::floor(x / kSize);
    const auto i = std::min(static_cast<std::size_t>(x), static_cast<std::size_t>(kSize - 1));
    const double f = x - static_cast<double>(i);
    return _values[i] + (_values[i + 1] - _values[i]) * f;
  }

 private:
  std::array<double, kSize + 1> _values;
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

}  // namespace

ClipSynth::ClipSynth(double seconds, int frequency, bool circular)
    : _frequency(std::max(1, frequency)), _circular(circular) {
  const double count = std::round(std::max(0.0, seconds) * _frequency);
  _samples.assign(static_cast<std::size_t>(count), 0.f);
}

void ClipSynth::Accumulate(std::size_t index, double value) {
  if (_samples.empty()) return;
  if (index >= _samples.size()) {
    if (!_circular) return;
    index %= _samples.size();
  }
  _samples[index] += static_cast<float>(value);
}

void ClipSynth::Add(const Tone& t) {
  // Written as negations so that a NaN duration or frequency is refused as well.
  if (!(t.duration > 0.0) || !(t.frequency > 0.0) || t.start < 0.0) return;
  const double rate = _frequency;
  const auto first = static_cast<std::size_t>(std::llround(t.start * rate));
  const auto count = static_cast<std::size_t>(std::llround(t.duration * rate));
  // Glide, decay and the FM index's decay are exponential: stepped by a constant factor per
  // sample instead of calling exp() each time (music renders several million samples).
  const double glideStep =
      t.endFrequency > 0.0 ? std::pow(t.endFrequency / t.frequency, 1.0 / (t.duration * rate)) : 1.0;
  // After decay * rate samples the factors multiply to 1/e: 0.014 s at 44100 Hz takes about 617
  // samples to fall to 37%.
  const double decayStep = t.decay > 0.0 ? std::exp(-1.0 / (t.decay * rate)) : 1.0;
  const double indexStep = t.modDecay > 0.0 ? std::exp(-1.0 / (t.modDecay * rate)) : 1.0;
  const bool fmOn = t.modRatio > 0.0 && t.modIndex != 0.0;
  double frequency = t.frequency;
  double decay = 1.0;
  double index = t.modIndex;
  double carrier = 0.0;
  double twin = 0.0;
  double modulator = 0.0;
  auto advance = [](double& phase, double step) {
    phase += step;
    if (phase >= kTwoPi) phase -= kTwoPi;
  };
  const SineTable& sine = Sine();
  for (std::size_t j = 0; j < count; ++j) {
    const double time = static_cast<double>(j) / rate;
    double envelope = t.amplitude * decay;
    // Half a pi added to the phase turns the sine into a cosine, so this is RaisedCosine from the
    // table. An attack of 0 fails the test, which avoids the division by zero.
    if (time < t.attack) envelope *= 0.5 - 0.5 * sine(std::numbers::pi * (time / t.attack + 0.5));
    if (t.duration - time < t.release)
      envelope *= 0.5 - 0.5 * sine(std::numbers::pi * ((t.duration - time) / t.release + 0.5));

    const double fm = fmOn ? index * sine(modulator) : 0.0;
    double value = sine(carrier + fm);
    // Whole multiples of the carrier stay right when its phase drops by a full turn; the twin's
    // frequency need not be one, so it keeps a phase of its own.
    if (t.second != 0.0) value += t.second * sine(2.0 * carrier + fm);
    if (t.third != 0.0) value += t.third * sine(3.0 * carrier);
    if (t.detune > 0.0) value = 0.5 * (value + sine(twin + fm));
    Accumulate(first + j, envelope * value);

    const double step = kTwoPi * frequency / rate;
    advance(carrier, step);
    if (t.detune > 0.0) advance(twin, kTwoPi * (frequency + t.detune) / rate);
    if (fmOn) advance(modulator, step * t.modRatio);
    frequency *= glideStep;
    decay *= decayStep;
    index *= indexStep;
  }
}

void ClipSynth::Echo(double delay, double gain, int repeats) {
  const auto shift = static_cast<std::size_t>(std::llround(std::max(0.0, delay) * _frequency));
  if (shift == 0 || repeats <= 0) return;
  // Copied first so each repeat comes from the original sound, not from echoes already added: a
  // gain of 0.25 gives levels 0.25 and 0.0625.
  const std::vector<float> dry = _samples;
  double level = 1.0;
  for (int r = 1; r <= repeats; ++r) {
    level *= gain;
    const std::size_t offset = shift * static_cast<std::size_t>(r);
    for (std::size_t i = 0; i < dry.size(); ++i) Accumulate(i + offset, level * dry[i]);
  }
}

void ClipSynth::Normalise(float peak) {
  float loudest = 0.f;
  for (float s : _samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.f) return;
  const float scale = peak / loudest;
  for (float& s : _samples) s *= scale;
}

void ClipSynth::FadeEdges(double in, double out) {
  const double rate = _frequency;
  const std::size_t n = _samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double fromStart = static_cast<double>(i) / rate;
    // The last sample has toEnd 0, so a fade-out ends on exact silence.
    const double toEnd = static_cast<double>(n - 1 - i) / rate;
    double gain = 1.0;
    if (in > 0.0 && fromStart < in) gain *= RaisedCosine(fromStart / in);
    if (out > 0.0 && toEnd < out) gain *= RaisedCosine(toEnd / out);
    _samples[i] = static_cast<float>(_samples[i] * gain);
  }
}

}  // namespace platform

#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// One synthesised note: a sine carrier (optionally gliding, frequency-modulated, with added
// harmonics or a detuned twin) under a raised-cosine rise and fall and an optional exponential
// decay. Times in seconds, frequencies in Hz.
struct Tone {
  double start = 0.0;
  double duration = 0.2;  // silent afterwards
  double frequency = 440.0;
  double endFrequency = 0.0;  // glides exponentially to this over the duration (0: no glide)
  double amplitude = 0.5;
  double attack = 0.005;
  double release = 0.02;  // the fall at the end of the duration
  double decay = 0.0;     // time constant of an exponential decay (0: sustained)
  double modRatio = 0.0;  // FM modulator frequency / carrier frequency (0: no FM)
  double modIndex = 0.0;  // FM index at the start
  double modDecay = 0.0;  // time constant of the index's decay (0: constant)
  double second = 0.0;    // relative level of the 2nd harmonic
  double third = 0.0;     // relative level of the 3rd harmonic
  double detune = 0.0;    // Hz: adds a twin this much higher, for a slow chorus
};

// A mono buffer that tones are mixed into. A circular buffer wraps whatever runs past its end
// around to the start, so a loop made of it joins seamlessly. Deterministic: no randomness.
class ClipSynth {
 public:
  ClipSynth(double seconds, int frequency, bool circular = false);

  void Add(const Tone& tone);
  // Adds `repeats` copies of what is in the buffer now, each `delay` later and `gain` softer.
  void Echo(double delay, double gain, int repeats);
  // Scales so the loudest sample is `peak` (a silent buffer stays silent).
  void Normalise(float peak);
  // Raised-cosine fade in over the first `in` seconds and out over the last `out` seconds.
  void FadeEdges(double in, double out);

  int frequency() const { return _frequency; }
  const std::vector<float>& samples() const { return _samples; }
  std::vector<float> Take() { return std::move(_samples); }

 private:
  void Accumulate(std::size_t index, double value);

  int _frequency;
  bool _circular;
  std::vector<float> _samples;
};

}  // namespace platform

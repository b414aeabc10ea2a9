#pragma once
// Building blocks of the sound effects: tones with gliding pitch, filtered noise with a moving
// band, and simple envelopes. Everything is added into one mono buffer at kSampleRate.

#include <cstdint>
#include <vector>

#include "tools/artgen/Rng.h"

namespace qf::artgen {

enum class Wave { sine, triangle, saw };

// Attack time, then exponential decay with the given time constant, cut at the duration.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
};

class SoundBuffer {
 public:
  explicit SoundBuffer(float seconds);

  // A tone from `start` lasting `duration`, its pitch gliding exponentially from f0 to f1 Hz.
  void Tone(float start, float duration, float f0, float f1, float amplitude, Envelope envelope,
            Wave wave = Wave::sine);
  // A tone with slow wobble in pitch (vibrato depth as a fraction of the pitch).
  void VoicedTone(float start, float duration, float f0, float f1, float amplitude, Envelope envelope, float vibrato);
  // Noise through a band-pass filter whose centre glides from lowHz to peakHz (reached at `peakAt`,
  // a fraction of the duration) and on to endHz. `q` sets how narrow the band is.
  void Noise(float start, float duration, float lowHz, float peakHz, float endHz, float peakAt, float q,
             float amplitude, Envelope envelope, Rng& rng);
  // A struck metal body: partials at the ratios, each decaying faster the higher it is.
  void Bell(float start, float duration, float baseHz, const std::vector<float>& ratios, float amplitude, float decay);
  // Shapes the whole buffer with a formant band (a rough vowel for grunts).
  void Formant(float centreHz, float q, float mix);

  // Scales to the given peak, softens the first and last milliseconds against clicks.
  std::vector<float> Finish(float peak);

 private:
  std::vector<float> samples_;
};

}  // namespace qf::artgen

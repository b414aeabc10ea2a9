/*
 * Builds a sound by adding enveloped oscillators and band-passed noise into one sample buffer,
 * then optionally filtering the whole mix and setting its final level. Layers add to what is
 * already there, and Finish rescales the sum, so their amplitudes matter only relative to one
 * another. Formant filters just what has been mixed so far, so it belongs after the layers and
 * before Finish. Noise draws from the caller's Rng, so changing one noise layer's length or place
 * alters the noise drawn after it.
 */
#include "tools/artgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Wav.h"

namespace qf::artgen {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);

// The level climbs linearly to 1 during the attack, then shrinks by a factor of e per decay time:
// with attack 0.002 and decay 0.025, t = 0.027 gives about 0.37. The floors keep a zero time from
// dividing by zero.
float EnvelopeAt(const Envelope& e, float t) {
  if (t < e.attack) return t / std::max(e.attack, 1e-4f);
  return std::exp(-(t - e.attack) / std::max(e.decay, 1e-4f));
}

// Phase counts cycles, not radians. At phase 0.25 the sine gives 1, the triangle 0 and the saw
// 0.5.
float Oscillator(Wave wave, float phase) {
  switch (wave) {
    case Wave::sine:
      return std::sin(kTau * phase);
    case Wave::triangle:
      return 4.0f * std::abs(phase - std::floor(phase + 0.5f)) - 1.0f;
    case Wave::saw:
      return 2.0f * (phase - std::floor(phase + 0.5f));
  }
  return 0.0f;
}

// A state-variable band-pass filter in the trapezoidal form, stable while its centre moves.
struct BandPass {
  float ic1 = 0, ic2 = 0;
  float Step(float input, float centreHz, float q) {
    // The clamp keeps the centre below half the sample rate, where tan would blow up.
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(centreHz, 20.0f, kRate * 0.45f) / kRate);
    const float k = 1.0f / std::max(q, 0.1f);
    const float a1 = 1.0f / (1.0f + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    // The band-pass output is not normalised: its gain at the centre is about q, so a narrower
    // band is also louder there.
    return v1;
  }
};

std::size_t ToIndex(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate);
}
}  // namespace

SoundBuffer::SoundBuffer(float seconds) : samples_(ToIndex(seconds), 0.0f) {}

void SoundBuffer::Tone(float start, float duration, float f0, float f1, float amplitude, Envelope envelope, Wave wave) {
  float phase = 0;
  const std::size_t begin = ToIndex(start), count = ToIndex(duration);
  for (std::size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Equal times give equal pitch ratios, so 120 to 45 Hz passes about 73 Hz halfway. Both
    // frequencies must be above zero.
    const float f = f0 * std::pow(f1 / f0, t / duration);
    // Summing the phase step by step keeps the wave continuous while the pitch moves; wrapping it
    // to one cycle preserves float precision.
    phase += f / kRate;
    phase -= std::floor(phase);
    samples_[begin + i] += amplitude * EnvelopeAt(envelope, t) * Oscillator(wave, phase);
  }
}

void SoundBuffer::VoicedTone(float start, float duration, float f0, float f1, float amplitude, Envelope envelope,
                             float vibrato) {
  float phase = 0;
  const std::size_t begin = ToIndex(start), count = ToIndex(duration);
  for (std::size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = f0 * std::pow(f1 / f0, t / duration) * (1.0f + vibrato * std::sin(kTau * 6.5f * t));
    phase += f / kRate;
    phase -= std::floor(phase);
    // A saw softened by its own sine: buzzy like a throat, not like a synthesiser.
    const float buzz = 0.6f * Oscillator(Wave::saw, phase) + 0.4f * Oscillator(Wave::sine, phase);
    samples_[begin + i] += amplitude * EnvelopeAt(envelope, t) * buzz;
  }
}

void SoundBuffer::Noise(float start, float duration, float lowHz, float peakHz, float endHz, float peakAt, float q,
                        float amplitude, Envelope envelope, Rng& rng) {
  BandPass filter;
  const std::size_t begin = ToIndex(start), count = ToIndex(duration);
  for (std::size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kRate, u = t / duration;
    const float centre = u < peakAt ? lowHz * std::pow(peakHz / lowHz, u / std::max(peakAt, 1e-3f))
                                    : peakHz * std::pow(endHz / peakHz, (u - peakAt) / std::max(1.0f - peakAt, 1e-3f));
    samples_[begin + i] += amplitude * EnvelopeAt(envelope, t) * filter.Step(rng.Signed(), centre, q);
  }
}

void SoundBuffer::Bell(float start, float duration, float baseHz, const std::vector<float>& ratios, float amplitude,
                       float decay) {
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    // Weights fall as 1, 1/1.8, 1/2.6 by position in the list, while decay depends on the ratio
    // itself. Even ratio 1 is shortened: a decay of 0.45 becomes 0.3.
    const float weight = amplitude / (1.0f + static_cast<float>(k) * 0.8f);
    Tone(start, duration, baseHz * ratios[k], baseHz * ratios[k], weight, {0.002f, decay / (1.0f + 0.5f * ratios[k])});
  }
}

void SoundBuffer::Formant(float centreHz, float q, float mix) {
  BandPass filter;
  for (float& s : samples_) s = (1.0f - mix) * s + mix * 3.0f * filter.Step(s, centreHz, q);
}

std::vector<float> SoundBuffer::Finish(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  const float gain = loudest > 0 ? peak / loudest : 0.0f;
  // Half the buffer at most, so the two ramps never overlap in a very short sound. A fade of zero
  // skips both ramps and their divisions.
  const std::size_t fade = std::min(samples_.size() / 2, ToIndex(0.004f));
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    float s = samples_[i] * gain;
    if (i < fade) s *= static_cast<float>(i) / static_cast<float>(fade);
    if (samples_.size() - i <= fade) s *= static_cast<float>(samples_.size() - i - 1) / static_cast<float>(fade);
    samples_[i] = s;
  }
  return samples_;
}

}  // namespace qf::artgen

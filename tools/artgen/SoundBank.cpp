#include "tools/artgen/SoundBank.h"

#include <functional>
#include <map>

#include "tools/artgen/Synth.h"
#include "tools/artgen/Wav.h"

namespace qf::artgen {

namespace {
using Recipe = std::function<std::vector<float>(Rng&)>;

// A blade through the air: noise whose band sweeps up and falls back.
std::vector<float> Swing(Rng& rng, float seconds, float low, float peak, float body) {
  SoundBuffer b(seconds);
  b.Noise(0, seconds, low, peak, low * 1.6f, 0.45f, 2.2f, 1.0f, {seconds * 0.4f, seconds * 0.18f}, rng);
  b.Noise(0, seconds, low * 0.5f, peak * 0.4f, low * 0.6f, 0.5f, 1.2f, body, {seconds * 0.45f, seconds * 0.2f}, rng);
  return b.Finish(0.8f);
}

// A blow landing on a body: a falling low thump under a short burst of noise.
std::vector<float> Thud(Rng& rng, float seconds, float f0, float f1, float crackHz, float crack) {
  SoundBuffer b(seconds);
  b.Tone(0, seconds, f0, f1, 1.0f, {0.002f, seconds * 0.28f});
  // Phone speakers hardly play below 200 Hz: the crack and the tone's second harmonic carry the blow.
  b.Tone(0, seconds, f0 * 2, f1 * 2, 0.35f, {0.002f, seconds * 0.15f}, Wave::triangle);
  b.Noise(0, 0.08f, crackHz, crackHz * 1.3f, crackHz * 0.5f, 0.2f, 1.0f, crack, {0.001f, 0.025f}, rng);
  return b.Finish(0.85f);
}

std::vector<float> Footsteps(Rng& rng) {
  SoundBuffer b(0.42f);
  for (float at : {0.0f, 0.21f}) {
    b.Tone(at, 0.12f, 95, 55, 0.6f, {0.002f, 0.025f});
    b.Noise(at, 0.09f, 900, 2000, 700, 0.1f, 0.9f, 1.6f, {0.002f, 0.025f}, rng);
  }
  return b.Finish(0.55f);
}

std::vector<float> Clang(Rng& rng, float baseHz, float seconds, float decay) {
  SoundBuffer b(seconds);
  b.Bell(0, seconds, baseHz, {1.0f, 2.41f, 3.93f, 5.37f, 7.1f}, 0.8f, decay);
  b.Noise(0, 0.05f, 3000, 6000, 2500, 0.2f, 1.0f, 0.9f, {0.001f, 0.01f}, rng);
  return b.Finish(0.8f);
}

std::vector<float> PerfectBlock(Rng& rng) {
  SoundBuffer b(0.65f);
  // Two slightly detuned bells beat against each other: a bright, lingering ring.
  b.Bell(0, 0.65f, 1320, {1.0f, 2.0f, 2.76f, 4.1f}, 0.7f, 0.45f);
  b.Bell(0, 0.65f, 1326, {1.0f, 2.76f}, 0.35f, 0.45f);
  b.Noise(0, 0.04f, 4000, 8000, 4000, 0.2f, 1.0f, 0.5f, {0.001f, 0.008f}, rng);
  return b.Finish(0.8f);
}

std::vector<float> Grunt(Rng& rng, float f0, float f1, float seconds) {
  SoundBuffer b(seconds);
  b.VoicedTone(0, seconds, f0, f1, 1.0f, {0.02f, seconds * 0.35f}, 0.03f);
  b.Noise(0, seconds * 0.6f, 900, 1400, 700, 0.3f, 0.8f, 0.35f, {0.01f, seconds * 0.15f}, rng);
  b.Formant(650, 2.0f, 0.6f);
  b.Formant(1100, 3.0f, 0.3f);
  return b.Finish(0.7f);
}

std::vector<float> Kicked(Rng& rng) {
  SoundBuffer b(0.32f);
  b.Tone(0, 0.25f, 120, 45, 1.0f, {0.002f, 0.06f});
  b.Noise(0, 0.08f, 700, 1400, 400, 0.2f, 1.0f, 1.5f, {0.001f, 0.025f}, rng);
  b.VoicedTone(0.03f, 0.25f, 150, 105, 0.35f, {0.02f, 0.07f}, 0.04f);
  return b.Finish(0.85f);
}

// Power gathers (a rising hum and swelling noise), then the swing is released.
std::vector<float> Accumulate(Rng& rng) {
  SoundBuffer b(0.62f);
  b.Tone(0, 0.42f, 110, 330, 0.35f, {0.38f, 0.05f}, Wave::triangle);
  b.Noise(0, 0.42f, 300, 1500, 1500, 1.0f, 3.0f, 0.5f, {0.38f, 0.05f}, rng);
  b.Noise(0.36f, 0.26f, 500, 3000, 800, 0.4f, 2.0f, 1.0f, {0.08f, 0.06f}, rng);
  return b.Finish(0.8f);
}

// A heavy swing that cannot be stopped: low growl under a broad whoosh.
std::vector<float> Bati(Rng& rng) {
  SoundBuffer b(0.5f);
  b.Tone(0, 0.5f, 70, 55, 0.5f, {0.12f, 0.12f}, Wave::saw);
  b.Noise(0, 0.5f, 250, 1800, 400, 0.5f, 1.5f, 1.0f, {0.2f, 0.1f}, rng);
  b.Formant(300, 1.5f, 0.4f);
  return b.Finish(0.85f);
}

std::vector<float> Special(Rng& rng) {
  SoundBuffer b(0.5f);
  b.Noise(0, 0.35f, 500, 4000, 1200, 0.45f, 2.5f, 1.0f, {0.12f, 0.07f}, rng);
  // The blade's edge sings as it is drawn.
  b.Tone(0.05f, 0.45f, 2400, 3000, 0.2f, {0.05f, 0.12f});
  b.Tone(0.05f, 0.45f, 3610, 4500, 0.1f, {0.05f, 0.1f});
  return b.Finish(0.8f);
}

// Rising notes of the pentatonic scale (do re mi so), each a small bell.
std::vector<float> RewardChime(Rng&) {
  SoundBuffer b(0.7f);
  const float notes[4] = {1046.5f, 1174.7f, 1318.5f, 1568.0f};
  for (int i = 0; i < 4; ++i)
    b.Bell(static_cast<float>(i) * 0.08f, 0.7f - static_cast<float>(i) * 0.08f, notes[i], {1.0f, 2.0f, 3.0f}, 0.6f,
           0.3f);
  return b.Finish(0.75f);
}

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"AudioClip/Player/Attack1", [](Rng& r) { return Swing(r, 0.28f, 600, 3500, 0.3f); }},
      {"AudioClip/Player/Attack2", [](Rng& r) { return Swing(r, 0.22f, 900, 5000, 0.2f); }},
      {"AudioClip/Hit1", [](Rng& r) { return Thud(r, 0.18f, 180, 70, 1500, 1.6f); }},
      {"AudioClip/Hit2", [](Rng& r) { return Thud(r, 0.2f, 240, 90, 3000, 2.0f); }},
      {"AudioClip/Kick", [](Rng& r) { return Thud(r, 0.2f, 130, 55, 900, 1.2f); }},
      {"AudioClip/Kicked", Kicked},
      {"AudioClip/Player/Block1", [](Rng& r) { return Clang(r, 520, 0.4f, 0.22f); }},
      {"AudioClip/Player/PerfectBlock1", PerfectBlock},
      {"AudioClip/Run", Footsteps},
      {"AudioClip/Player/Hurt", [](Rng& r) { return Grunt(r, 175, 125, 0.26f); }},
      {"AudioClip/Player/Dodge", [](Rng& r) { return Swing(r, 0.3f, 300, 1200, 0.5f); }},
      {"AudioClip/Enemy1/AccumulatorAttack1", Accumulate},
      {"AudioClip/Enemy1/BatiAttack1", Bati},
      {"AudioClip/Enemy1/NormalAttack1", [](Rng& r) { return Swing(r, 0.3f, 450, 2600, 0.4f); }},
      {"AudioClip/Enemy1/SpecialAttack1", Special},
      {"AudioClip/GetAward", RewardChime},
  };
  return recipes;
}
}  // namespace

std::vector<std::string> SoundEffectPaths() {
  std::vector<std::string> paths;
  for (const auto& [path, recipe] : Recipes()) paths.push_back(path);
  return paths;
}

std::vector<float> SynthesiseEffect(const std::string& resourcePath) {
  auto it = Recipes().find(resourcePath);
  if (it == Recipes().end()) return {};
  Rng rng(resourcePath);
  return it->second(rng);
}

void WriteSoundEffects(AssetSink& sink) {
  for (const auto& path : SoundEffectPaths()) sink.Write(path + ".wav", EncodeWav(SynthesiseEffect(path)));
}

}  // namespace qf::artgen

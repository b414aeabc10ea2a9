/*
 * Hashes lattice corners into repeatable values, blends them into smooth noise and stacks octaves
 * of it, keeping no state, so the same seed and position give the same result.
 */
#include "tools/artgen/Noise.h"

#include <cmath>

namespace qf::artgen {

namespace {
float LatticeValue(std::uint64_t seed, std::int64_t x, std::int64_t y) {
  std::uint64_t h = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

float ValueNoise(std::uint64_t seed, float x, float y) {
  // Floor rather than a cast picks the cell: -0.25 lies in cell -1 at offset 0.75, so the noise
  // stays continuous below zero.
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  const float a = LatticeValue(seed, ix, iy), b = LatticeValue(seed, ix + 1, iy);
  const float c = LatticeValue(seed, ix, iy + 1), d = LatticeValue(seed, ix + 1, iy + 1);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(std::uint64_t seed, float x, float y, int octaves) {
  float sum = 0, weight = 1, total = 0, frequency = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(seed + static_cast<std::uint64_t>(i) * 7919u, x * frequency, y * frequency) * weight;
    total += weight;
    weight *= 0.5f;
    frequency *= 2.0f;
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps the range; zero octaves give 0.
  return total > 0 ? sum / total : 0.0f;
}

float Wobble(std::uint64_t seed, float t) {
  return FractalNoise(seed, t, 0.5f, 3) * 2.0f - 1.0f;
}

}  // namespace qf::artgen

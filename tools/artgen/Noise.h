#pragma once
// Smooth value noise: the fibres of rice paper, the ragged edge of a brush stroke.

#include <cstdint>

namespace qf::artgen {

// Value noise in [0, 1] on an integer lattice, smoothly interpolated.
float ValueNoise(std::uint64_t seed, float x, float y);

// Sum of octaves of value noise, each at twice the frequency and half the weight; in [0, 1].
float FractalNoise(std::uint64_t seed, float x, float y, int octaves);

// One-dimensional noise in [-1, 1] for wobbling a radius or a stroke width along its length.
float Wobble(std::uint64_t seed, float t);

}  // namespace qf::artgen

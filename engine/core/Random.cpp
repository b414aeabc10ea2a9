/*
 * Draws integers, floats and points in a disc from one shared Mersenne Twister, so that the same
 * seed and the same calls repeat a run.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace qf {

std::mt19937& Random::generator() {
  static std::mt19937 gen(kDefaultSeed);
  return gen;
}

void Random::InitState(std::uint32_t seed) {
  generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so it does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Uniform over [min, max) without the bias of a plain modulo.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uniform_int_distribution<std::uint32_t> dist(0, span - 1);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + dist(generator()));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;
  const float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() {
  // 24 random bits mapped onto [0, 1] with both ends reachable.
  const std::uint32_t bits = generator()() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

Vec2 Random::insideUnitCircle() {
  const float angle = Range(0.0f, 6.2831853f);
  // The square root spreads points evenly by area: a value of 0.25 gives radius 0.5, and that
  // inner disc holds a quarter of the area.
  const float r = std::sqrt(value());
  return Vec2(std::cos(angle) * r, std::sin(angle) * r);
}

}  // namespace qf

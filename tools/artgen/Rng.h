#pragma once
// A tiny seedable generator (splitmix64) and a stable name hash, so that every picture and sound
// depends only on its name and never on the standard library's engine or the run.

#include <cstdint>
#include <string_view>

namespace qf::artgen {

// FNV-1a: stable across platforms and compilers, unlike std::hash.
constexpr std::uint64_t HashName(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  explicit Rng(std::string_view name) : state_(HashName(name)) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  // [lo, hi)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // [-1, 1)
  float Signed() { return Unit() * 2.0f - 1.0f; }
  // [0, n)
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

}  // namespace qf::artgen

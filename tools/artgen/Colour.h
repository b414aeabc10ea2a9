#pragma once
// Straight-alpha colours in 0..1 and the ink-and-paper palette every picture is painted from.

#include <algorithm>
#include <cstdint>

namespace qf::artgen {

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;

  Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr Colour FromHex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline Colour Mix(const Colour& x, const Colour& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Multiplies the colour channels, leaving alpha: used to darken or lighten by a factor.
inline Colour Scale(const Colour& c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

namespace palette {
constexpr Colour kPaperLight = FromHex(0xEFE6D2);
constexpr Colour kPaperDark = FromHex(0xD9CBAE);
constexpr Colour kInk = FromHex(0x1E1B18);
constexpr Colour kCinnabar = FromHex(0xB8322A);
constexpr Colour kJade = FromHex(0x3E7D6B);
constexpr Colour kIndigo = FromHex(0x2F4A7A);
constexpr Colour kGold = FromHex(0xC99A2E);
}  // namespace palette

}  // namespace qf::artgen

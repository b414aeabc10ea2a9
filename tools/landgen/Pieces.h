#pragma once
// The shapes a land is built from: each piece is one object of a template with a MeshRenderer
// of one of the engine's primitives, placed, turned and coloured; and the small random source
// that varies them, seeded by the piece's place so that every run builds the same land.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/landgen/LandLayout.h"

namespace qf::landgen {

class LandRng {
 public:
  explicit LandRng(std::uint64_t seed) : state_(seed) {}
  // A source for one cell of one land, for one purpose.
  static LandRng For(int land, int column, int row, std::string_view purpose);

  std::uint64_t Next();
  float Unit();  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  float Signed() { return Unit() * 2.0f - 1.0f; }
  int Below(int n);

 private:
  std::uint64_t state_;
};

struct Vec3f {
  float x = 0, y = 0, z = 0;
};

struct Piece {
  std::string name;
  std::string shape = "Box";  // Box, Sphere, Cylinder, Capsule or Plane
  Vec3f size{1, 1, 1};        // Box and Plane: the sides; round shapes: x the diameter, y the height
  Vec3f position;
  Vec3f rotation;  // Euler degrees
  Vec3f scale{1, 1, 1};
  Rgb colour;
  bool castShadows = true;
};

// The template object of a piece.
nlohmann::ordered_json PieceObject(const Piece& piece);

// Colour helpers.
Rgb Shade(const Rgb& c, float factor);
Rgb Blend(const Rgb& a, const Rgb& b, float t);
// The colour varied by up to `amount` (a fraction) either way, the same for the same source.
Rgb Vary(const Rgb& c, LandRng& rng, float amount);
nlohmann::json ColourJson(const Rgb& c, float alpha = 1.0f);

}  // namespace qf::landgen

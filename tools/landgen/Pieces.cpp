/*
 * Supplies what the terrain is built from: a repeatable random source, colour arithmetic and the
 * conversion of a Piece into a template object. A generator is seeded from a place and a purpose,
 * so the draws for one cell do not depend on those made for another. Numbers pass through Rounded
 * before they are written.
 */
#include "tools/landgen/Pieces.h"

#include <algorithm>
#include <cmath>

namespace qf::landgen {

namespace {

// FNV-1a, stable across platforms and runs.
std::uint64_t Hash(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
  for (char c : text) {
    // The cast matters: where char is signed, a byte above 127 would otherwise be sign-extended
    // and give another hash.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Three decimals are plenty for placing scenery and keep the files short and stable.
double Rounded(float v) {
  const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

nlohmann::json Triple(const Vec3f& v) {
  return nlohmann::json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}

}  // namespace

// The separators keep places apart: land 1, column 12 and land 11, column 2 give "1:12:" and
// "11:2:". The place's hash is the starting value for the purpose's.
LandRng LandRng::For(int land, int column, int row, std::string_view purpose) {
  return LandRng(Hash(purpose, Hash(std::to_string(land) + ":" + std::to_string(column) + ":" + std::to_string(row))));
}

std::uint64_t LandRng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result runs from 0 up to
// 16777215/16777216 and never reaches 1.
float LandRng::Unit() {
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

// For n of 0 or less it returns 0 without drawing, so the sequence does not advance.
int LandRng::Below(int n) {
  return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

nlohmann::ordered_json PieceObject(const Piece& piece) {
  nlohmann::ordered_json object;
  object["name"] = piece.name;
  object["position"] = Triple(piece.position);
  // Rotation and scale are written only where they differ from 0 and 1, which keeps the files
  // short.
  if (piece.rotation.x != 0 || piece.rotation.y != 0 || piece.rotation.z != 0)
    object["rotation"] = Triple(piece.rotation);
  if (piece.scale.x != 1 || piece.scale.y != 1 || piece.scale.z != 1) object["scale"] = Triple(piece.scale);
  nlohmann::ordered_json renderer;
  renderer["type"] = "MeshRenderer";
  renderer["shape"] = piece.shape;
  renderer["size"] = Triple(piece.size);
  renderer["color"] = ColourJson(piece.colour);
  if (!piece.castShadows) renderer["castShadows"] = false;
  object["components"] = nlohmann::ordered_json::array({renderer});
  return object;
}

Rgb Shade(const Rgb& c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f)};
}

// At t = 0 gives a, at t = 1 gives b; unlike Shade it does not clamp, so t should stay in that
// range.
Rgb Blend(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// One draw scales all three channels alike, so the brightness varies rather than the hue, as long
// as no channel is clamped.
Rgb Vary(const Rgb& c, LandRng& rng, float amount) {
  return Shade(c, 1.0f + rng.Signed() * amount);
}

nlohmann::json ColourJson(const Rgb& c, float alpha) {
  return nlohmann::json::array({Rounded(c.r), Rounded(c.g), Rounded(c.b), Rounded(alpha)});
}

}  // namespace qf::landgen

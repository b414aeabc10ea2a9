/*
 * Rasterises anti-aliased shapes into coverage masks, composites colour through those masks onto a
 * float canvas, and turns the canvas into 8-bit RGBA or PNG bytes. Discs, capsules and polygons
 * reach a mask through Mask::Raise, and both Paint overloads reach the canvas through
 * Canvas::Blend, so bounds checks and clamping for drawing sit in those two. Masks and canvases
 * may differ in size, and the operations that combine them deal with the part that does not
 * overlap. EncodePng builds on ToRgba8 and has stb compress through zlib.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <zlib.h>

// stb's own deflate is slow and loose; zlib at its usual level makes the PNGs smaller and the run
// faster. The output is still the same for the same zlib.
static unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
  // size goes in as the buffer's capacity, the worst case for this length, and comes out of
  // compress2 as the bytes really used.
  uLongf size = compressBound(static_cast<uLong>(length));
  // stb releases this buffer with free, so it has to come from malloc.
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_DEFAULT_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

// Must stand before the include: stb_image_write looks for it while its implementation is compiled
// and otherwise uses its own compressor.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace qf::artgen {

namespace {
float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Distance from p to the segment a-b and the position t (0..1) of the nearest point.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by, float& t) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  // A zero-length segment would divide by zero, so t stays 0 and the distance is to point a; Disc
  // relies on this. From (4,3) to the segment (0,0)-(10,0), t is 0.4 and the distance 3.
  t = len2 > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / len2) : 0.0f;
  const float qx = ax + dx * t - px, qy = ay + dy * t - py;
  return std::sqrt(qx * qx + qy * qy);
}
}  // namespace

void Mask::Raise(int x, int y, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float& c = cover_[Index(x, y)];
  c = std::max(c, Clamp01(coverage));
}

void Mask::Disc(float cx, float cy, float radius, float strength) {
  Capsule(cx, cy, cx, cy, radius, radius, strength);
}

void Mask::Capsule(float ax, float ay, float bx, float by, float ra, float rb, float strength) {
  // One pixel beyond the larger radius leaves room for the half-pixel soft rim.
  const float r = std::max(ra, rb) + 1.0f;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - r)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(ax, bx) + r)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(ay, by) + r)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float t = 0;
      const float d = SegmentDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, ax, ay, bx, by, t);
      const float radius = ra + (rb - ra) * t;
      // Coverage falls from 1 to 0 across one pixel centred on the rim: with radius 3, a distance
      // of 2.5 gives 1, 3 gives 0.5 and 3.5 gives 0.
      Raise(x, y, Clamp01(radius - d + 0.5f) * strength);
    }
  }
}

void Mask::Polygon(const std::vector<float>& xy) {
  const std::size_t n = xy.size() / 2;
  if (n < 3) return;
  // Four sub-rows per pixel row and exact horizontal coverage give smooth enough edges.
  constexpr int kSubRows = 4;
  std::vector<float> row(static_cast<std::size_t>(width_));
  std::vector<float> crossings;
  for (int y = 0; y < height_; ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    for (int s = 0; s < kSubRows; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
      crossings.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const float x0 = xy[2 * i], y0 = xy[2 * i + 1];
        const float x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
        // The half-open test counts a vertex shared by two edges once, so crossings come in pairs.
        // It also skips horizontal edges, whose y1 - y0 would be a zero divisor.
        if ((y0 <= sy) != (y1 <= sy)) crossings.push_back(x0 + (sy - y0) / (y1 - y0) * (x1 - x0));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const float left = std::clamp(crossings[i], 0.0f, static_cast<float>(width_));
        const float right = std::clamp(crossings[i + 1], 0.0f, static_cast<float>(width_));
        for (int x = static_cast<int>(left); x < width_ && static_cast<float>(x) < right; ++x) {
          const float lo = std::max(left, static_cast<float>(x)), hi = std::min(right, static_cast<float>(x + 1));
          // A span from 2.3 to 4.6 adds 0.7, 1 and 0.6 of a quarter to pixels 2, 3 and 4.
          row[static_cast<std::size_t>(x)] += std::max(0.0f, hi - lo) / kSubRows;
        }
      }
    }
    for (int x = 0; x < width_; ++x) Raise(x, y, row[static_cast<std::size_t>(x)]);
  }
}

void Mask::Subtract(const Mask& other) {
  // Pixels beyond the other mask keep their coverage here, while Clip sets them to zero.
  for (int y = 0; y < std::min(height_, other.height_); ++y)
    for (int x = 0; x < std::min(width_, other.width_); ++x) {
      float& c = cover_[Index(x, y)];
      c = c * (1.0f - other.At(x, y));
    }
}

void Mask::Clip(const Mask& other) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      cover_[Index(x, y)] *= (x < other.width_ && y < other.height_) ? other.At(x, y) : 0.0f;
}

Mask Mask::Inverted() const {
  Mask out(width_, height_);
  for (std::size_t i = 0; i < cover_.size(); ++i) out.cover_[i] = 1.0f - cover_[i];
  return out;
}

void Canvas::Blend(int x, int y, const Colour& colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = Clamp01(colour.a * coverage);
  if (sa <= 0) return;
  Colour& d = At(x, y);
  const float outA = sa + d.a * (1.0f - sa);
  if (outA <= 0) return;
  // Straight alpha: each colour is weighted by its alpha and the sum divided by outA. Over an
  // empty pixel keep is 0 and the new colour arrives undimmed; half coverage of an opaque colour
  // over an opaque pixel gives an even mix with alpha 1.
  const float keep = d.a * (1.0f - sa);
  d = Colour{(colour.r * sa + d.r * keep) / outA, (colour.g * sa + d.g * keep) / outA,
             (colour.b * sa + d.b * keep) / outA, outA};
}

void Canvas::Paint(const Mask& mask, const Colour& colour) {
  for (int y = 0; y < std::min(height_, mask.height()); ++y)
    for (int x = 0; x < std::min(width_, mask.width()); ++x)
      if (mask.At(x, y) > 0) Blend(x, y, colour, mask.At(x, y));
}

void Canvas::Paint(const Mask& mask, const std::function<Colour(int x, int y)>& colourAt) {
  for (int y = 0; y < std::min(height_, mask.height()); ++y)
    for (int x = 0; x < std::min(width_, mask.width()); ++x)
      if (mask.At(x, y) > 0) Blend(x, y, colourAt(x, y), mask.At(x, y));
}

void Canvas::Clip(const Mask& mask) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) At(x, y).a *= (x < mask.width() && y < mask.height()) ? mask.At(x, y) : 0.0f;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> bytes(pixels_.size() * 4);
  auto quantise = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Colour& c = pixels_[i];
    const std::uint8_t a = quantise(c.a);
    // An alpha under about 0.002 rounds to 0 and takes the colour bytes with it.
    bytes[i * 4 + 0] = a ? quantise(c.r) : 0;
    bytes[i * 4 + 1] = a ? quantise(c.g) : 0;
    bytes[i * 4 + 2] = a ? quantise(c.b) : 0;
    bytes[i * 4 + 3] = a;
  }
  return bytes;
}

std::vector<std::uint8_t> Canvas::EncodePng() const {
  const auto rgba = ToRgba8();
  std::vector<std::uint8_t> png;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  // When stb cannot build the PNG it does not call append, and the result stays empty.
  stbi_write_png_to_func(append, &png, width_, height_, 4, rgba.data(), width_ * 4);
  return png;
}

}  // namespace qf::artgen

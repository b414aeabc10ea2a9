#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace qf {

namespace {
// A gap around every glyph so bilinear filtering never reads a neighbour.
constexpr int kPadding = 1;

std::uint64_t GlyphKey(char32_t cp, int pixelSize) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | cp;
}

std::uint64_t NextTextureId() {
  // Atlas ids count down from the top so they never meet the ids sprites count up from.
  static std::atomic<std::uint64_t> next{~std::uint64_t{0} >> 1};
  return next--;
}

size_t Bytes(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}
}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font, int initialSize, int maximumSize)
    : font_(std::move(font)), maximumSize_(std::max(maximumSize, initialSize)) {
  texture_.id = NextTextureId();
  texture_.width = initialSize;
  texture_.height = initialSize;
  texture_.alphaOnly = true;
  texture_.pixels.assign(Bytes(initialSize, initialSize), 0);
}

bool GlyphAtlas::Contains(char32_t codepoint, int pixelSize) const {
  return glyphs_.count(GlyphKey(codepoint, pixelSize)) > 0;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
  const auto key = GlyphKey(codepoint, pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  const GlyphBitmap bitmap = font_->Rasterize(codepoint, pixelSize);
  AtlasGlyph glyph;
  glyph.metrics = bitmap.metrics;
  if (bitmap.metrics.width > 0 && bitmap.metrics.height > 0) {
    if (!Place(bitmap.metrics.width, bitmap.metrics.height, glyph.x, glyph.y)) {
      // The atlas is at its largest: the glyph keeps its advance but draws nothing.
      if (!warnedFull_)
        log::Warningf("Glyph atlas full ({} x {}); U+{:04X} and later new glyphs are not drawn", texture_.width,
                      texture_.height, static_cast<std::uint32_t>(codepoint));
      warnedFull_ = true;
      glyph.metrics.width = glyph.metrics.height = 0;
    } else {
      const int w = bitmap.metrics.width;
      for (int row = 0; row < bitmap.metrics.height; ++row) {
        std::uint8_t* dst = texture_.pixels.data() + static_cast<size_t>(glyph.y + row) * texture_.width + glyph.x;
        const std::uint8_t* src = bitmap.coverage.data() + static_cast<size_t>(row) * w;
        std::copy_n(src, w, dst);
      }
      ++texture_.version;
    }
  }
  return glyphs_.emplace(key, glyph).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  // The lowest shelf that takes the glyph, among those at most maxHeight tall; shelves made before
  // the atlas grew wider have room again on their right.
  auto shelfFor = [&](int maxHeight) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
      if (shelf.height < h || shelf.height > maxHeight || shelf.x + w > texture_.width) continue;
      if (!best || shelf.height < best->height) best = &shelf;
    }
    return best;
  };
  for (;;) {
    // A row no more than twice the glyph's height, else a new row below.
    Shelf* best = shelfFor(2 * h);
    if (!best && w <= texture_.width && shelvesBottom_ + h <= texture_.height) {
      shelves_.push_back(Shelf{shelvesBottom_, h, 0});
      shelvesBottom_ += h;
      best = &shelves_.back();
    }
    if (best) {
      x = best->x + kPadding;
      y = best->y + kPadding;
      best->x += w;
      return true;
    }
    // Rows of its height are full: more width serves them; otherwise a new row needs more height.
    bool rowsOfItsHeight = false;
    for (const Shelf& shelf : shelves_)
      rowsOfItsHeight = rowsOfItsHeight || (shelf.height >= h && shelf.height <= 2 * h);
    if (Grow(rowsOfItsHeight || w > texture_.width)) continue;
    // At the largest size: any row tall enough will do.
    if ((best = shelfFor(texture_.height)) != nullptr) {
      x = best->x + kPadding;
      y = best->y + kPadding;
      best->x += w;
      return true;
    }
    return false;
  }
}

bool GlyphAtlas::Grow(bool wider) {
  // Glyphs already placed stay where they are either way.
  const int oldW = texture_.width;
  const int oldH = texture_.height;
  int newW = oldW;
  int newH = oldH;
  const bool canWiden = oldW * 2 <= maximumSize_, canHeighten = oldH * 2 <= maximumSize_;
  if (wider ? canWiden : !canHeighten && canWiden) {
    newW = oldW * 2;
  } else if (canHeighten) {
    newH = oldH * 2;
  } else {
    return false;
  }
  UiTexture grown;
  grown.id = texture_.id;
  grown.width = newW;
  grown.height = newH;
  grown.alphaOnly = true;
  grown.pixels.assign(Bytes(newW, newH), 0);
  for (int row = 0; row < oldH; ++row)
    std::copy_n(texture_.pixels.data() + Bytes(oldW, row), oldW, grown.pixels.data() + Bytes(newW, row));
  grown.version = texture_.version + 1;
  texture_ = std::move(grown);
  ++generation_;
  return true;
}

void GlyphAtlas::Uv(const AtlasGlyph& glyph, Vec2& uvMin, Vec2& uvMax) const {
  // Texture rows run downwards from the top of the picture; draw-list v runs upwards.
  const float w = static_cast<float>(texture_.width);
  const float h = static_cast<float>(texture_.height);
  uvMin = Vec2(static_cast<float>(glyph.x) / w, 1.0f - static_cast<float>(glyph.y + glyph.metrics.height) / h);
  uvMax = Vec2(static_cast<float>(glyph.x + glyph.metrics.width) / w, 1.0f - static_cast<float>(glyph.y) / h);
}

void GlyphAtlas::Clear() {
  glyphs_.clear();
  std::fill(texture_.pixels.begin(), texture_.pixels.end(), 0);
  shelves_.clear();
  shelvesBottom_ = 0;
  warnedFull_ = false;
  ++texture_.version;
  ++generation_;
}

}  // namespace qf

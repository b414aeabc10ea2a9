#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {
std::uint64_t MetricsKey(char32_t cp, int pixelSize) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | cp;
}
float FromFixed26(FT_Pos v) {
  return static_cast<float>(v) / 64.0f;
}
}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::shared_ptr<Font> Font::Load(std::string_view resourcePath, int faceIndex) {
  auto bytes = ResourceStore::Instance().LoadBytes(resourcePath, {".ttc", ".ttf", ".otf", ""});
  if (!bytes) {
    log::Errorf("Font {} not found", resourcePath);
    return nullptr;
  }
  return FromBytes(std::move(*bytes), std::string(resourcePath), faceIndex);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name, int faceIndex) {
  std::shared_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  font->bytes_ = std::move(bytes);
  if (FT_Init_FreeType(&font->impl_->library) != 0) {
    log::Error("FreeType could not start");
    return nullptr;
  }
  if (FT_New_Memory_Face(font->impl_->library, font->bytes_.data(), static_cast<FT_Long>(font->bytes_.size()),
                         faceIndex, &font->impl_->face) != 0) {
    log::Errorf("Font {} could not be read", font->name_);
    return nullptr;
  }
  if (font->impl_->face->family_name) font->family_ = font->impl_->face->family_name;
  return font;
}

void Font::SelectSize(int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  if (pixelSize == currentSize_) return;
  FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
  currentSize_ = pixelSize;
}

bool Font::HasGlyph(char32_t codepoint) const {
  return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

LineMetrics Font::Lines(int pixelSize) {
  auto it = lines_.find(pixelSize);
  if (it != lines_.end()) return it->second;
  SelectSize(pixelSize);
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  LineMetrics lines{FromFixed26(m.ascender), FromFixed26(m.descender), FromFixed26(m.height)};
  return lines_.emplace(pixelSize, lines).first->second;
}

const GlyphMetrics& Font::Metrics(char32_t codepoint, int pixelSize) {
  const auto key = MetricsKey(codepoint, pixelSize);
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  SelectSize(pixelSize);
  GlyphMetrics m;
  const FT_UInt index = FT_Get_Char_Index(impl_->face, codepoint);
  if (FT_Load_Glyph(impl_->face, index, FT_LOAD_DEFAULT) == 0) {
    const FT_GlyphSlot slot = impl_->face->glyph;
    m.advance = FromFixed26(slot->advance.x);
    // Bitmap bounds as FreeType's renderer will produce them (grid-fitted outline box).
    m.bearingX = static_cast<int>(std::floor(FromFixed26(slot->metrics.horiBearingX)));
    m.bearingY = static_cast<int>(std::ceil(FromFixed26(slot->metrics.horiBearingY)));
    m.width = static_cast<int>(std::ceil(FromFixed26(slot->metrics.horiBearingX + slot->metrics.width))) - m.bearingX;
    m.height =
        m.bearingY - static_cast<int>(std::floor(FromFixed26(slot->metrics.horiBearingY - slot->metrics.height)));
  }
  return metrics_.emplace(key, m).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  if (!FT_HAS_KERNING(impl_->face)) return 0.0f;
  SelectSize(pixelSize);
  FT_Vector delta{0, 0};
  FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                 FT_KERNING_DEFAULT, &delta);
  return FromFixed26(delta.x);
}

GlyphBitmap Font::Rasterize(char32_t codepoint, int pixelSize) {
  SelectSize(pixelSize);
  GlyphBitmap out;
  const FT_UInt index = FT_Get_Char_Index(impl_->face, codepoint);
  if (FT_Load_Glyph(impl_->face, index, FT_LOAD_RENDER) != 0) return out;
  const FT_GlyphSlot slot = impl_->face->glyph;
  const FT_Bitmap& bmp = slot->bitmap;
  out.metrics.advance = FromFixed26(slot->advance.x);
  out.metrics.bearingX = slot->bitmap_left;
  out.metrics.bearingY = slot->bitmap_top;
  out.metrics.width = static_cast<int>(bmp.width);
  out.metrics.height = static_cast<int>(bmp.rows);
  out.coverage.resize(static_cast<size_t>(bmp.width) * bmp.rows);
  for (unsigned row = 0; row < bmp.rows; ++row) {
    const unsigned char* src = bmp.buffer + static_cast<std::ptrdiff_t>(row) * bmp.pitch;
    std::memcpy(out.coverage.data() + static_cast<size_t>(row) * bmp.width, src, bmp.width);
  }
  return out;
}

}  // namespace qf

/*
 * Draws single characters into a coverage mask through FreeType, and decodes the first character
 * of a UTF-8 text. A painter keeps one library and one open face for its lifetime; each Draw sets
 * the size, loads the outline, thickens it, renders it and copies the result through noise. Those
 * steps work on the face's one glyph slot, so their order matters and each Draw overwrites what
 * the last one loaded.
 */
#include "tools/artgen/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "tools/artgen/Noise.h"

namespace qf::artgen {

struct GlyphPainter::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

GlyphPainter::GlyphPainter(const std::filesystem::path& fontFile) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType cannot start");
  if (FT_New_Face(impl_->library, fontFile.string().c_str(), 0, &impl_->face) != 0)
    throw std::runtime_error("font cannot be opened: " + fontFile.string());
}

GlyphPainter::~GlyphPainter() {
  // The face goes first, because closing the library also frees the faces still open in it.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool GlyphPainter::Draw(Mask& mask, char32_t character, float cx, float cy, float size, float weight,
                        std::uint64_t seed) {
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, character);
  // Index 0 means that the font has no glyph for this character.
  if (index == 0) return false;
  // CJK ink boxes fill about 0.9 of the em square.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(4.0f, std::round(size / 0.9f))));
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return false;
  // Has to happen before rendering, while the slot still holds an outline. Its units are 1/64
  // pixel: weight 0.015 at size 128 gives 122 units, about 1.9 pixels.
  if (weight > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&face->glyph->outline, static_cast<FT_Pos>(weight * size * 64.0f));
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // Centres the rendered ink itself, leaving out the font's own bearings.
  const int left = static_cast<int>(std::lround(cx - static_cast<float>(bitmap.width) * 0.5f));
  const int top = static_cast<int>(std::lround(cy - static_cast<float>(bitmap.rows) * 0.5f));
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const float cover = static_cast<float>(bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col]) / 255.0f;
      if (cover <= 0) continue;
      const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
      // Shift the edge in and out with noise: the ragged rim of ink on absorbent paper.
      const float rough = FractalNoise(seed, static_cast<float>(x) / 3.0f, static_cast<float>(y) / 3.0f, 2) - 0.5f;
      // The factor 2.2 steepens the edge around half coverage. Coverage 0.5 with rough at 0.2
      // becomes 0.09 * 2.2 + 0.5, about 0.7.
      mask.Raise(x, y, std::clamp((cover - 0.5f + 0.45f * rough) * 2.2f + 0.5f, 0.0f, 1.0f));
    }
  }
  return true;
}

char32_t FirstCodepoint(std::string_view utf8) {
  if (utf8.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(utf8[0]);
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || utf8.size() < static_cast<std::size_t>(length)) return 0;
  if (length == 1) return b0;
  // Keeps the lead byte's payload bits. For E8 99 8E the length is 3, so 0xE8 gives 8, and the two
  // loop steps make it 0x219 and then 0x864E.
  char32_t cp = b0 & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

}  // namespace qf::artgen

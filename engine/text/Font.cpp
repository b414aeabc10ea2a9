/*
 * Opens a FreeType face from a file stream or an owned byte buffer and answers metric, kerning and
 * bitmap queries at a given pixel size. Load and FromBytes differ only in the callback they hand
 * to Open, and both return null if it fails. The face holds one selected size and one glyph slot,
 * so methods that depend on size call SelectSize first and copy their results out before the next
 * load overwrites the slot. Line and glyph metrics are cached, and a cache hit leaves the face
 * untouched.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_StreamRec stream{};  // a face read from a file reads through this (it must outlive the face)
};

namespace {
// Size in the high half, codepoint in the low half, so no two pairs collide: U+0041 at 16 pixels
// gives 0x1000000041.
std::uint64_t MetricsKey(char32_t cp, int pixelSize) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | cp;
}
// FreeType's 26.6 fixed point counts 64ths of a pixel: 96 becomes 1.5.
float FromFixed26(FT_Pos v) {
  return static_cast<float>(v) / 64.0f;
}

// FreeType reads the face through these as it needs its tables and glyphs: what it reads is copied
// into its own small buffers, so neither the file nor a mapping of it stays in memory.
unsigned long ReadFace(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
  const bool placed = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
  // FreeType uses one callback for two jobs, and their results read in opposite ways: a seek
  // returns nonzero on failure, a read returns the bytes delivered, where 0 is the failure.
  if (count == 0) return placed ? 0 : 1;  // a seek: 0 means success
  return placed ? std::fread(buffer, 1, count, file) : 0;
}

// Clearing the pointer marks the file as closed, so a second call does nothing and Load can tell
// whether FreeType has already closed it.
void CloseFace(FT_Stream stream) {
  if (auto* file = static_cast<std::FILE*>(stream->descriptor.pointer)) std::fclose(file);
  stream->descriptor.pointer = nullptr;
}
}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}

// The face goes before its library. FT_Done_Face also closes the stream through CloseFace, which
// works because impl_ and bytes_ are destroyed only after this body has run.
Font::~Font() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::shared_ptr<Font> Font::Load(std::string_view resourcePath, int faceIndex) {
  const auto file = ResourceStore::Instance().Resolve(resourcePath, {".ttc", ".ttf", ".otf", ""});
  if (!file) {
    log::Errorf("Font {} not found", resourcePath);
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<Font> font(new Font());
  font->name_ = std::string(resourcePath);
  // Only the tables and glyphs used are ever read, instead of the whole face held in memory.
  std::error_code ec;
  const auto size = std::filesystem::file_size(*file, ec);
  std::FILE* handle = ec ? nullptr : std::fopen(file->string().c_str(), "rb");
  if (!handle) {
    log::Errorf("Font {} could not be read", resourcePath);
    return nullptr;
  }
  // The stream lives in Impl on the heap, so its address stays valid for as long as the face reads
  // through it.
  FT_StreamRec& stream = font->impl_->stream;
  stream.size = static_cast<unsigned long>(size);
  stream.descriptor.pointer = handle;
  stream.read = &ReadFace;
  stream.close = &CloseFace;
  if (!font->Open([&stream, faceIndex](FT_LibraryRec_* library, FT_FaceRec_** face) {
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream;
        return FT_Open_Face(library, &args, faceIndex, face) == 0;
      })) {
    if (stream.descriptor.pointer) CloseFace(&stream);  // FreeType never took the file
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name, int faceIndex) {
  std::shared_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  font->bytes_ = std::move(bytes);
  // FreeType does not copy a memory face, so it must be opened on the vector the Font keeps, after
  // the move, and bytes_ must not change afterwards.
  const std::vector<std::uint8_t>& held = font->bytes_;
  if (!font->Open([&held, faceIndex](FT_LibraryRec_* library, FT_FaceRec_** face) {
        return FT_New_Memory_Face(library, held.data(), static_cast<FT_Long>(held.size()), faceIndex, face) == 0;
      }))
    return nullptr;
  return font;
}

// On failure the handles opened so far stay in impl_, and the destructor releases them when the
// caller drops the Font.
bool Font::Open(const std::function<bool(FT_LibraryRec_*, FT_FaceRec_**)>& openFace) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    log::Error("FreeType could not start");
    return false;
  }
  if (!openFace(impl_->library, &impl_->face)) {
    log::Errorf("Font {} could not be read", name_);
    return false;
  }
  if (impl_->face->family_name) family_ = impl_->face->family_name;
  return true;
}

// Sizes below 1 count as 1. currentSize_ starts at 0, so the first call always reaches FreeType.
void Font::SelectSize(int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  if (pixelSize == currentSize_) return;
  FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
  currentSize_ = pixelSize;
}

// Index 0 is the face's missing-glyph entry. Metrics and Rasterize don't check for it and use that
// glyph instead.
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

// The reference stays valid while other glyphs are added, since unordered_map never moves its
// elements. A glyph that fails to load is cached with zero metrics and not tried again.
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
    // Rounds both edges outwards and subtracts, because rounding the width alone could lose a
    // column: bearing 40 and width 500 in 64ths span 0.625 to 8.4375, so columns 0 to 9, width 9.
    m.width = static_cast<int>(std::ceil(FromFixed26(slot->metrics.horiBearingX + slot->metrics.width))) - m.bearingX;
    m.height =
        m.bearingY - static_cast<int>(std::floor(FromFixed26(slot->metrics.horiBearingY - slot->metrics.height)));
  }
  return metrics_.emplace(key, m).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  if (!FT_HAS_KERNING(impl_->face)) return 0.0f;
  // Kerning is scaled to the face's current size, so the size must be set even though no glyph is
  // loaded.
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
  // A failed load returns zero metrics and no coverage, which GlyphAtlas::Get stores without
  // reserving any space.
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
    // Rows in FreeType's buffer lie pitch bytes apart, which can exceed the width, so they are
    // packed one by one into width-sized rows.
    const unsigned char* src = bmp.buffer + static_cast<std::ptrdiff_t>(row) * bmp.pitch;
    std::memcpy(out.coverage.data() + static_cast<size_t>(row) * bmp.width, src, bmp.width);
  }
  return out;
}

}  // namespace qf

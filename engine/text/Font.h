#pragma once
// A font face loaded with FreeType from the resource store (data/Font/...), read from its file as
// glyphs are needed. Glyph metrics are cached per pixel size; bitmaps are rasterised on request
// (the glyph atlas keeps them).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qf {

// The font the game ships (WenQuanYi Micro Hei), as a resource path.
inline constexpr std::string_view kDefaultFontPath = "Font/wqy-microhei";

// Metrics of one glyph at one pixel size, in pixels with y up from the baseline.
struct GlyphMetrics {
  float advance = 0.0f;  // pen movement to the next glyph
  int bearingX = 0;      // left edge of the bitmap relative to the pen
  int bearingY = 0;      // top edge of the bitmap above the baseline
  int width = 0;         // bitmap size
  int height = 0;
};

// A rasterised glyph: coverage values, first row at the top.
struct GlyphBitmap {
  GlyphMetrics metrics;
  std::vector<std::uint8_t> coverage;  // width * height
};

// Vertical metrics of a face at one pixel size, in pixels.
struct LineMetrics {
  float ascender = 0.0f;    // baseline to the top of the line
  float descender = 0.0f;   // baseline to the bottom of the line (negative)
  float lineHeight = 0.0f;  // baseline to baseline
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads a font resource (".ttc"/".ttf"/".otf"); null with an error logged when missing or unreadable.
  static std::shared_ptr<Font> Load(std::string_view resourcePath = kDefaultFontPath, int faceIndex = 0);
  static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string name, int faceIndex = 0);

  const std::string& name() const { return name_; }
  const std::string& familyName() const { return family_; }

  bool HasGlyph(char32_t codepoint) const;
  LineMetrics Lines(int pixelSize);
  const GlyphMetrics& Metrics(char32_t codepoint, int pixelSize);
  // Kerning adjustment between two neighbours, in pixels (0 when the face has none).
  float Kerning(char32_t left, char32_t right, int pixelSize);
  GlyphBitmap Rasterize(char32_t codepoint, int pixelSize);

 private:
  struct Impl;
  Font();
  // Starts FreeType and opens the face with openFace; false (logged) when either fails.
  bool Open(const std::function<bool(FT_LibraryRec_*, FT_FaceRec_**)>& openFace);
  void SelectSize(int pixelSize);

  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::string family_;
  std::vector<std::uint8_t> bytes_;  // a face made from bytes is read from this memory
  int currentSize_ = 0;
  std::unordered_map<std::uint64_t, GlyphMetrics> metrics_;
  std::unordered_map<int, LineMetrics> lines_;
};

}  // namespace qf

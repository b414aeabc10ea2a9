#pragma once
// What the UI hands the renderer each frame: screen-space quads in draw order (first drawn first,
// so later quads are on top). Screen space is in pixels with the origin at the bottom left and y
// up, the same space as touches and WorldToScreenPoint.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qf {

// A picture for the renderer, which uploads it again whenever version changes.
struct UiTexture {
  std::uint64_t id = 0;  // unique per texture, for the renderer's cache
  int width = 0;
  int height = 0;
  // Rows from the top of the picture: RGBA, or one coverage byte per pixel when alphaOnly (glyph
  // atlases, drawn as white with that alpha). Mutable because the renderer frees the pixels of a
  // picture that has a source once they are on the GPU.
  mutable std::vector<std::uint8_t> pixels;
  std::uint64_t version = 1;
  bool alphaOnly = false;
  // The resource the pixels come from ("Texture/UI/PaperPanel"), or "" for pictures made in memory.
  // With a source the pixels are not kept on the CPU: the renderer decodes them whenever it uploads
  // the picture and frees them afterwards.
  std::string source;

  size_t bytesPerPixel() const { return alphaOnly ? 1 : 4; }
};

struct UiQuad {
  Vec2 min{0.0f};  // bottom-left corner, screen pixels
  Vec2 max{0.0f};  // top-right corner
  // Texture coordinates at min and max: (0, 0) is the bottom-left of the picture and (1, 1) its
  // top-right (v grows upwards like screen y), so the default range shows a picture upright.
  // (Rows of UiTexture::pixels still run from the top: the renderer turns them over.)
  Vec2 uvMin{0.0f, 0.0f};
  Vec2 uvMax{1.0f, 1.0f};
  Vec4 color{1.0f};
  const UiTexture* texture = nullptr;  // null draws plain colour
  // Turned UI nodes: the quad (min..max as laid out before turning) is rotated by angle radians,
  // counter-clockwise, about pivot (screen pixels). 0 for nearly every quad.
  float angle = 0.0f;
  Vec2 pivot{0.0f};
  // Scissor rectangle in screen pixels (min, max); disabled when clip is false.
  bool clip = false;
  Vec2 clipMin{0.0f};
  Vec2 clipMax{0.0f};
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  void Clear() { quads.clear(); }
};

}  // namespace qf

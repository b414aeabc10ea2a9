/*
 * Creates textures, each under a fresh id: from given pixels, as a generated soft disc, or from an
 * image path. LoadTexture records only the size and the path, whereas the other two fill the
 * pixels at once.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/resources/ResourceStore.h"

namespace qf {

namespace {
// Far above the small ids other modules may hand out by counting from 1.
std::atomic<std::uint64_t> g_nextTextureId{1ull << 40};
}  // namespace

// The atomic increment gives every caller a different id, even from several threads.
std::uint64_t NewTextureId() {
  return g_nextTextureId++;
}

TexturePtr MakeTexture(int width, int height, std::vector<std::uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  t->id = NewTextureId();
  t->width = width;
  t->height = height;
  // Pixels that don't match width * height * 4 bytes are replaced by opaque white, so the buffer
  // always fits the stated size.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  }
  t->pixels = std::move(rgba);
  return t;
}

TexturePtr SoftDiscTexture(int size) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
  const float centre = 0.5f * static_cast<float>(size - 1);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) - centre) / centre, dy = (static_cast<float>(y) - centre) / centre;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Falls from 1 at the centre to 0 at the rim. Scaled by 2.5 and capped below, alpha stays
      // 255 out to 0.6 of the radius, then drops: at 0.8 it is about half.
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // Solid core, soft edge.
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<std::uint8_t>(255.0f * std::min(1.0f, a * 2.5f));
    }
  }
  return MakeTexture(size, size, std::move(rgba));
}

TexturePtr LoadTexture(std::string_view path) {
  const auto size = ResourceStore::Instance().ImageSize(path);
  if (!size) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->id = NewTextureId();
  texture->width = size->first;
  texture->height = size->second;
  texture->source = std::string(path);
  return texture;
}

}  // namespace qf

#include "engine/ui/Sprites.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

SpriteCache& SpriteCache::Instance() {
  static SpriteCache cache;
  return cache;
}

std::uint64_t SpriteCache::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::shared_ptr<const UiTexture> SpriteCache::Load(std::string_view path, bool warn) {
  const std::string key(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::shared_ptr<UiTexture> texture;
  // Only the size is read now: the renderer decodes the pixels when it first draws the picture,
  // uploads them and lets them go.
  if (auto size = ResourceStore::Instance().ImageSize(path)) {
    texture = std::make_shared<UiTexture>();
    texture->id = NextId();
    texture->width = size->first;
    texture->height = size->second;
    texture->source = key;
  } else if (warn) {
    log::Warningf("UI picture '{}' not found", path);
  }
  // A missing picture is remembered too, so it is looked for (and reported) once.
  cache_.emplace(key, texture);
  return texture;
}

}  // namespace qf

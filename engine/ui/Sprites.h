#pragma once
// Pictures for the UI, looked up once per path in the resource store ("Texture/Icon/Coin"). A
// picture holds its size and its source; its pixels are decoded by the renderer when it is first
// drawn and are not kept on the CPU.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/draw2d/UiDrawList.h"

namespace qf {

class SpriteCache {
 public:
  static SpriteCache& Instance();
  // The picture at a resource path, or null (with a warning the first time) when missing.
  std::shared_ptr<const UiTexture> Load(std::string_view path) { return Load(path, true); }
  // The same without the warning, for code that tests whether a picture exists and reports it itself.
  std::shared_ptr<const UiTexture> TryLoad(std::string_view path) { return Load(path, false); }
  void Clear() { cache_.clear(); }
  // A fresh texture id for pictures made in memory.
  static std::uint64_t NextId();

 private:
  std::shared_ptr<const UiTexture> Load(std::string_view path, bool warn);
  std::unordered_map<std::string, std::shared_ptr<const UiTexture>> cache_;
};

}  // namespace qf

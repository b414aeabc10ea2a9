/*
 * Turns extensionless resource paths into files under one root and loads them as text, bytes, JSON
 * or pixels. The loaders go through Resolve, which picks the file, and most then read it whole
 * with ReadFile before parsing or decoding. Only JSON asked for through LoadJsonCached is kept;
 * the other loaders go back to the disk on each call. The root comes from the environment or the
 * build default until SetRoot replaces it.
 */
#include "engine/resources/ResourceStore.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#ifndef QF_DEFAULT_RESOURCES
#define QF_DEFAULT_RESOURCES "data"
#endif

namespace qf {

ResourceStore& ResourceStore::Instance() {
  static ResourceStore store;
  return store;
}

ResourceStore::ResourceStore() {
  if (const char* env = std::getenv("QINGFENG_RESOURCES"); env && *env) {
    root_ = env;
  } else {
    root_ = QF_DEFAULT_RESOURCES;
  }
}

// Cache keys are resource paths without the root, so entries from the old root would answer for
// the new one if they stayed. Pointers already handed out remain valid, since they share
// ownership.
void ResourceStore::SetRoot(const std::filesystem::path& root) {
  root_ = root;
  cache_.clear();
}

// The order of the extensions is the priority: with {".json", ".txt"}, "Json/PropConfig" gives the
// .txt file only when there is no .json file.
std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view path,
                                                            std::initializer_list<std::string_view> extensions) const {
  // Leading slashes must go, because joining an absolute path with operator/ would discard root_.
  // "/Texture/Paper" becomes "Texture/Paper".
  std::string rel(path);
  while (!rel.empty() && rel.front() == '/') rel.erase(rel.begin());
  for (std::string_view ext : extensions) {
    std::filesystem::path candidate = root_ / (rel + std::string(ext));
    // A file system error counts as "not this file" and the next extension is tried.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

namespace {
// The whole file read straight into a buffer of its size (a string or a byte vector); nothing
// when it cannot be opened or read to the end.
template <class Buffer>
std::optional<Buffer> ReadFile(const std::filesystem::path& file) {
  // Opening at the end makes tellg() return the file size, so the buffer is allocated once; seekg
  // then goes back to the start for the read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamsize size = in.tellg();
  if (size < 0) return std::nullopt;
  Buffer buffer;
  buffer.resize(static_cast<size_t>(size));
  in.seekg(0);
  // An empty file skips the read and gives an empty buffer, which callers can tell apart from a
  // failure.
  if (size > 0 && !in.read(reinterpret_cast<char*>(buffer.data()), size)) return std::nullopt;
  return buffer;
}
}  // namespace

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
  auto file = Resolve(path, {".json", ".txt", ".bytes", ""});
  if (!file) return std::nullopt;
  return ReadFile<std::string>(*file);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
  auto file = Resolve(path, extensions);
  if (!file) return std::nullopt;
  return ReadFile<std::vector<std::uint8_t>>(*file);
}

std::optional<nlohmann::json> ResourceStore::LoadJson(std::string_view path) const {
  const std::optional<std::filesystem::path> file = Resolve(path, {".json", ".txt", ".bytes", ""});
  if (!file) return std::nullopt;
  const std::optional<std::string> text = ReadFile<std::string>(*file);
  // Unlike LoadText, which returns nothing in both cases, this separates a missing file (nothing)
  // from one that is there but cannot be read (an exception).
  if (!text) throw ResourceError("resource '" + std::string(path) + "' (" + file->string() + ") cannot be read");
  try {
    return ParseJsonText(*text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ResourceError("resource '" + std::string(path) + "' (" + file->string() + ") does not parse at byte " +
                        std::to_string(e.byte) + ": " + ShortenQuotedTokens(e.what()));
  }
}

// Callers share one immutable value per path. Neither a missing resource nor a parse failure is
// stored, so the next call tries the disk again.
std::shared_ptr<const nlohmann::json> ResourceStore::LoadJsonCached(std::string_view path) {
  const std::string key(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto json = LoadJson(path);
  if (!json) return nullptr;
  auto shared = std::make_shared<const nlohmann::json>(std::move(*json));
  cache_.emplace(key, shared);
  return shared;
}

// The pixels belong to the decoder and are freed as soon as use returns, so use must copy whatever
// it wants to keep.
bool ResourceStore::DecodeImage(std::string_view path,
                                const std::function<void(int width, int height, const std::uint8_t* rgba)>& use) const {
  auto bytes = LoadBytes(path, {".png", ".jpg", ".tga", ".bmp"});
  if (!bytes) return false;
  int w = 0, h = 0, n = 0;
  // The final 4 asks for four channels whatever the file has; n receives the file's own count and
  // is not used.
  unsigned char* data = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n, 4);
  bytes.reset();  // the file's bytes are not needed while the pixels are used
  if (!data) {
    log::Error("image resource '" + std::string(path) + "' cannot be decoded: " + stbi_failure_reason());
    return false;
  }
  use(w, h, data);
  stbi_image_free(data);
  return true;
}

std::optional<ImageData> ResourceStore::LoadImage(std::string_view path) const {
  ImageData img;
  const bool decoded = DecodeImage(path, [&img](int w, int h, const std::uint8_t* rgba) {
    img.width = w;
    img.height = h;
    // Copied because DecodeImage frees its buffer afterwards. The size is worked out in size_t: a
    // 2 by 3 picture takes 2 * 3 * 4 = 24 bytes.
    img.pixels.assign(rgba, rgba + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  });
  if (!decoded) return std::nullopt;
  return img;
}

std::optional<std::pair<int, int>> ResourceStore::ImageSize(std::string_view path) const {
  const auto file = Resolve(path, {".png", ".jpg", ".tga", ".bmp"});
  if (!file) return std::nullopt;
  int w = 0, h = 0, n = 0;
  if (!stbi_info(file->string().c_str(), &w, &h, &n) || w <= 0 || h <= 0) return std::nullopt;
  return std::pair{w, h};
}

// The closing "" also accepts a path that already carries its extension, such as
// "Texture/Paper.png".
bool ResourceStore::Exists(std::string_view path) const {
  return Resolve(path, {".json", ".txt", ".png", ".jpg", ".wav", ".ttf", ".bytes", ""}).has_value();
}

}  // namespace qf

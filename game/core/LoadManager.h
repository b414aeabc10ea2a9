#pragma once
// Loads one resource from the read-only resource store by its path (without extension). A missing
// resource loads as nothing. Supported kinds: text (std::string), JSON (nlohmann::json), pictures
// (qf::ImageData) and object templates (ObjectTemplate, instantiated under a parent). Sounds, clips and
// materials join when the engine's audio, animation and render modules provide their types.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/ResourceStore.h"

namespace qf {
class GameObject;
class Transform;
}  // namespace qf

namespace game {

// A loaded object template: its description, shared with the store's cache.
struct ObjectTemplate {
  std::string path;
  std::shared_ptr<const nlohmann::json> description;

  // A new object tree from the template under parent (null: a scene root).
  qf::GameObject* Instantiate(qf::Transform* parent = nullptr) const;
};

struct LoadManager {
  template <class T>
  static std::optional<T> Load(std::string_view path);
};

template <>
std::optional<std::string> LoadManager::Load<std::string>(std::string_view path);
template <>
std::optional<nlohmann::json> LoadManager::Load<nlohmann::json>(std::string_view path);
template <>
std::optional<qf::ImageData> LoadManager::Load<qf::ImageData>(std::string_view path);
template <>
std::optional<ObjectTemplate> LoadManager::Load<ObjectTemplate>(std::string_view path);

}  // namespace game

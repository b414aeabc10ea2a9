#pragma once
// Loads one resource from the read-only resource store by its path (without extension). A missing
// resource loads as nothing. Supported kinds: text (std::string), JSON (nlohmann::json), pictures
// (qf::ImageData), object templates (ObjectTemplate, instantiated under a parent), sounds
// (LoadedSound, cached by the audio system), animation clips (LoadedClip, shared) and materials
// (LoadedMaterial, a copy of its own for each load, so the caller may change it).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/ResourceStore.h"

namespace qf {
class AnimationClip;
class AudioClip;
class GameObject;
class Transform;
struct Material;
}  // namespace qf

namespace game {

// A loaded object template: its description, shared with the store's cache.
struct ObjectTemplate {
  std::string path;
  std::shared_ptr<const nlohmann::json> description;

  // A new object tree from the template under parent (null: a scene root).
  qf::GameObject* Instantiate(qf::Transform* parent = nullptr) const;
};

using LoadedSound = std::shared_ptr<const qf::AudioClip>;
using LoadedClip = std::shared_ptr<const qf::AnimationClip>;
using LoadedMaterial = std::shared_ptr<qf::Material>;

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
template <>
std::optional<LoadedSound> LoadManager::Load<LoadedSound>(std::string_view path);
template <>
std::optional<LoadedClip> LoadManager::Load<LoadedClip>(std::string_view path);
template <>
std::optional<LoadedMaterial> LoadManager::Load<LoadedMaterial>(std::string_view path);

}  // namespace game

/*
 * Turns a store path into a loaded value by picking the specialisation of Load for the requested
 * type. Text, JSON and pictures pass the store's answer straight through, while the kinds held by
 * shared pointer turn a null pointer into an empty optional, so a filled result never holds null.
 * Requesting a type without a specialisation fails at link time.
 */
#include "game/core/LoadManager.h"

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/MaterialResource.h"
#include "engine/resources/Template.h"

namespace game {

qf::GameObject* ObjectTemplate::Instantiate(qf::Transform* parent) const {
  // Dereferences description unchecked, so call this only on a template that Load returned, not on
  // a default-constructed one.
  return qf::InstantiateJson(*description, parent, path);
}

template <>
std::optional<std::string> LoadManager::Load<std::string>(std::string_view path) {
  return qf::ResourceStore::Instance().LoadText(path);
}

template <>
std::optional<nlohmann::json> LoadManager::Load<nlohmann::json>(std::string_view path) {
  return qf::ResourceStore::Instance().LoadJson(path);
}

template <>
std::optional<qf::ImageData> LoadManager::Load<qf::ImageData>(std::string_view path) {
  return qf::ResourceStore::Instance().LoadImage(path);
}

template <>
std::optional<ObjectTemplate> LoadManager::Load<ObjectTemplate>(std::string_view path) {
  auto description = qf::ResourceStore::Instance().LoadJsonCached(path);
  if (!description) return std::nullopt;
  // The path is copied because the caller's view may not outlive the template; the description is
  // only shared.
  return ObjectTemplate{std::string(path), std::move(description)};
}

template <>
std::optional<LoadedSound> LoadManager::Load<LoadedSound>(std::string_view path) {
  // A path with no .wav entry returns here, before the audio system is asked for.
  if (!qf::ResourceStore::Instance().Resolve(path, {".wav"})) return std::nullopt;
  LoadedSound clip = qf::Engine::Current().Service<qf::AudioSystem>().LoadClip(path);
  if (!clip) return std::nullopt;
  return clip;
}

template <>
std::optional<LoadedClip> LoadManager::Load<LoadedClip>(std::string_view path) {
  if (!qf::ResourceStore::Instance().Resolve(path, {".json"})) return std::nullopt;
  LoadedClip clip = qf::AnimationClipLibrary::Instance().Load(path);
  if (!clip) return std::nullopt;
  return clip;
}

template <>
std::optional<LoadedMaterial> LoadManager::Load<LoadedMaterial>(std::string_view path) {
  LoadedMaterial material = qf::LoadMaterial(path);
  // No Resolve check comes first here, so the null test alone detects a failed load.
  if (!material) return std::nullopt;
  return material;
}

}  // namespace game

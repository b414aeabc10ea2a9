#include "game/core/LoadManager.h"

#include "engine/resources/Template.h"

namespace game {

qf::GameObject* ObjectTemplate::Instantiate(qf::Transform* parent) const {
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
  return ObjectTemplate{std::string(path), std::move(description)};
}

}  // namespace game

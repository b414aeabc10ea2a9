/*
 * Joins loading and instantiating into one call, so that callers have a single null result to
 * check.
 */
#include "game/overlay/WindowTemplate.h"

#include <optional>

#include "game/core/LoadManager.h"

namespace game {

qf::GameObject* InstantiateTemplate(const std::string& path, qf::Transform* parent) {
  const std::optional<ObjectTemplate> source = LoadManager::Load<ObjectTemplate>(path);
  return source ? source->Instantiate(parent) : nullptr;
}

}  // namespace game

#pragma once
// Object templates (prefabs): JSON descriptions of an object tree under data/Prefab/, instantiated
// into the scene. See docs/formats.md for the format.

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/ResourceStore.h"

namespace qf {

class GameObject;
class Transform;

// A template that cannot be built is a packaging fault like any other broken resource.
class TemplateError : public ResourceError {
 public:
  using ResourceError::ResourceError;
};

// Instantiates the template at a resource path under parent (null: a scene root). Returns null
// and warns when the template does not exist; throws TemplateError naming the template when it
// names an unknown component type, a field cannot take its value, a part has the wrong JSON type
// or objects nest deeper than kMaxTemplateObjectDepth.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
inline constexpr int kMaxTemplateObjectDepth = 128;
GameObject* InstantiateJson(const nlohmann::json& description, Transform* parent, std::string_view sourceName);
// A copy of a live object tree; references inside the tree point into the copy, references
// outside it point at the same objects as the original's.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

// The template form of a live object tree (components through their registered fields).
nlohmann::json DescribeTree(GameObject& root);
// The registered fields of one component as JSON; references are scene paths.
nlohmann::json InspectFields(class Component& component);

}  // namespace qf

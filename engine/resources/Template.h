#pragma once
// Object templates (prefabs): JSON descriptions of an object tree under data/Prefab/, instantiated
// into the scene. See docs/formats.md for the format.

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qf {

class GameObject;
class Transform;

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Instantiates the template at a resource path under parent (null: a scene root). Returns null
// and warns when the template does not exist; throws TemplateError when it names an unknown
// component type or a field cannot take its value.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
GameObject* InstantiateJson(const nlohmann::json& description, Transform* parent, std::string_view sourceName);
// A copy of a live object tree; references inside the tree point into the copy, references
// outside it point at the same objects as the original's.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

// The template form of a live object tree (components through their registered fields).
nlohmann::json DescribeTree(GameObject& root);
// The registered fields of one component as JSON; references are scene paths.
nlohmann::json InspectFields(class Component& component);

}  // namespace qf

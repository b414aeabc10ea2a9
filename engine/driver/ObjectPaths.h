#pragma once
// Looking objects up by their path from a scene root, inactive ones included, and describing them
// as JSON for the driver's find and inspect requests.

#include <string_view>

#include <nlohmann/json.hpp>

namespace qf {

class GameObject;
class Scene;

// "Canvas/Lifebars": a root named Canvas, then its child Lifebars. A path of one name is a root
// of that name. Inactive objects are found too.
GameObject* FindByPath(const Scene& scene, std::string_view path);

// Name, path, active flags, tag, layer, transform, children's names.
nlohmann::json DescribeObject(GameObject& object);
// DescribeObject plus every component with its type name, enabled flag and registered fields.
nlohmann::json InspectObject(GameObject& object);

}  // namespace qf

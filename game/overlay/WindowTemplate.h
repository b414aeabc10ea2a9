#pragma once
// Loads an object template through LoadManager and instantiates it under a parent.

#include <string>

namespace qf {
class GameObject;
class Transform;
}  // namespace qf

namespace game {

// The new object tree, or null when the template does not exist.
qf::GameObject* InstantiateTemplate(const std::string& path, qf::Transform* parent);

}  // namespace game

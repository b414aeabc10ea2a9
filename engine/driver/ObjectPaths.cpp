/*
 * Turns a slash-separated path into a scene object and turns an object into JSON. The lookup picks
 * a root by the first name and leaves the rest of the path to that root's transform. The detailed
 * description builds on the basic one and adds a list of components, whose names and fields come
 * from the component registry and its field inspection.
 */
#include "engine/driver/ObjectPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonMath.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"

namespace qf {

GameObject* FindByPath(const Scene& scene, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  // "/Canvas/Lifebars/" is first trimmed to "Canvas/Lifebars"; the slash at 6 then gives "Canvas"
  // and "Lifebars". Without a slash the test is needed, because npos + 1 wraps to 0 and substr
  // would return the whole path again.
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Transform* root : scene.RootTransforms()) {
    if (root->gameObject()->name != rootName) continue;
    // Roots may share a name, so one that lacks the rest of the path does not end the search; the
    // next root of that name is tried.
    if (Transform* t = root->Find(rest)) return t->gameObject();
  }
  return nullptr;
}

nlohmann::json DescribeObject(GameObject& object) {
  Transform& t = object.transform();
  nlohmann::json children = nlohmann::json::array();
  for (Transform* child : t.children()) children.push_back(child->gameObject()->name);
  return {
      {"name", object.name},
      {"path", t.Path()},
      {"activeSelf", object.activeSelf()},
      {"activeInHierarchy", object.activeInHierarchy()},
      {"tag", object.tag},
      {"layer", Layers::LayerToName(object.layer)},
      {"transform",
       {{"position", t.position()},
        {"localPosition", t.localPosition()},
        {"eulerAngles", t.eulerAngles()},
        {"localScale", t.localScale()}}},
      {"children", children},
  };
}

nlohmann::json InspectObject(GameObject& object) {
  nlohmann::json description = DescribeObject(object);
  nlohmann::json components = nlohmann::json::array();
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  for (const auto& component : object.components()) {
    std::string type = registry.NameOf(*component);
    nlohmann::json entry = {{"type", type.empty() ? std::string("(unregistered)") : type},
                            {"enabled", component->enabled()}};
    // A standard exception while reading one component's fields is noted in that component's
    // entry, so the remaining components are still listed.
    try {
      entry["fields"] = InspectFields(*component);
    } catch (const std::exception& e) {
      entry["fieldsError"] = e.what();
    }
    components.push_back(std::move(entry));
  }
  description["components"] = std::move(components);
  return description;
}

}  // namespace qf

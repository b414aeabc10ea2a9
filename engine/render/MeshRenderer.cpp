/*
 * Turns a described shape, colour and blend mode into a mesh and a material when the component
 * awakes. Meshes come from a cache keyed by shape and size, so renderers with equal descriptions
 * share one, while each build makes its own material.
 */
#include "engine/render/MeshRenderer.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialResource.h"

namespace qf {

namespace {

MeshPtr MakeShape(const std::string& shape, const Vec3& size) {
  if (shape == "Box") return meshes::Box(size);
  if (shape == "Sphere") return meshes::Sphere(size.x * 0.5f);
  if (shape == "Capsule") return meshes::Capsule(size.x * 0.5f, size.y);
  if (shape == "Cylinder") return meshes::Cylinder(size.x * 0.5f, size.y);
  if (shape == "Plane") return meshes::Plane(Vec2(size.x, size.z));
  return nullptr;
}

// Renderers described by the same shape and size share one mesh (so that the renderer draws them
// together); it lives while some renderer uses it.
MeshPtr SharedShape(const std::string& shape, const Vec3& size) {
  // The cache holds weak pointers, so an expired slot stays in the map and is filled again by the
  // next request. Changing a mesh taken from here changes it for every renderer sharing it.
  static std::map<std::tuple<std::string, float, float, float>, std::weak_ptr<Mesh>> shared;
  std::weak_ptr<Mesh>& slot = shared[{shape, size.x, size.y, size.z}];
  if (MeshPtr mesh = slot.lock()) return mesh;
  MeshPtr mesh = MakeShape(shape, size);
  slot = mesh;
  return mesh;
}

}  // namespace

bool MeshRenderer::BuildFromFields() {
  MeshPtr m = SharedShape(shape, size);
  if (!m) {
    log::Errorf("MeshRenderer on '{}': unknown shape '{}'", gameObject() ? gameObject()->name : "", shape);
    return false;
  }
  auto mat = std::make_shared<Material>();
  mat->color = color;
  if (!SetBlendModeByName(*mat, blendMode)) {
    log::Errorf("MeshRenderer on '{}': unknown blend mode '{}'", gameObject() ? gameObject()->name : "", blendMode);
    return false;
  }
  // Both are assigned only after the checks have passed, so a failed build leaves the previous
  // mesh and material in place.
  mesh = std::move(m);
  material = std::move(mat);
  return true;
}

void MeshRenderer::Awake() {
  if (!mesh && !shape.empty()) BuildFromFields();
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v("shape", shape);
  v("size", size);
  v("color", color);
  v("blendMode", blendMode);
  v("castShadows", castShadows);
  v("receiveShadows", receiveShadows);
}

}  // namespace qf

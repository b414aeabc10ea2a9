#pragma once
// Draws a mesh at its object's placement with a material. Templates describe one by its fields:
// a procedural shape, its size, a colour and a blend mode, built when the component awakes
// (code may set mesh and material directly instead).

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qf {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr material;
  bool castShadows = true;
  bool receiveShadows = true;

  // Template form.
  std::string shape;  // "Box", "Sphere", "Capsule", "Cylinder" or "Plane"; "" for none
  Vec3 size{1.0f};    // box and plane: the sides; round shapes: x is the diameter, y the height
  Vec4 color{1.0f};
  std::string blendMode = "Opaque";  // "Opaque", "Cutout", "Fade", "Transparent" or "Additive"

  // Makes the mesh from shape and size and the material from color and blendMode; false (and a
  // logged error) for an unknown shape or blend mode.
  bool BuildFromFields();

  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace qf

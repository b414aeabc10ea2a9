#pragma once
// Floating text in the world (damage numbers, tells, names): glyphs from the shared glyph atlas
// on quads that face the camera, centred on the object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qf {

class GlyphAtlas;

class TextMesh : public Component {
 public:
  TextMesh();

  std::string text;
  Vec4 color{0.118f, 0.106f, 0.094f, 1.0f};
  float characterSize = 0.5f;  // world height of one line
  int pixelSize = 64;          // raster size of the glyphs
  bool faceCamera = true;      // otherwise the text faces along the object's -forward
  MaterialPtr material;

  // Glyph quads in world space; false when there is nothing to draw.
  bool BuildGeometry(GlyphAtlas& atlas, const Vec3& cameraRight, const Vec3& cameraUp, Mesh& out) const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace qf

/*
 * Turns a string into world-space glyph quads. The layout works in pixels around the origin;
 * BuildGeometry scales it and places it on a plane through the object, spanned by the camera's
 * axes or the object's own. The mesh is emptied and marked changed before any early return, so no
 * quads of earlier text remain.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace qf {

TextMesh::TextMesh() {
  material = MakeUnlitMaterial(Vec4(1.0f));
}

bool TextMesh::BuildGeometry(GlyphAtlas& atlas, const Vec3& cameraRight, const Vec3& cameraUp, Mesh& out) const {
  out.vertices.clear();
  out.indices.clear();
  out.MarkChanged();
  if (text.empty()) return false;
  TextSettings settings;
  settings.pixelSize = pixelSize;
  settings.wrap = false;
  settings.alignment = TextAnchor::MiddleCenter;
  // A box around the origin: the text is laid out centred on it, in pixels.
  const TextLayout layout = LayoutText(atlas, text, settings, Vec2(-1.0f), Vec2(1.0f));
  if (layout.glyphs.empty()) return false;
  const float lineHeight = std::max(1.0f, atlas.font().Lines(pixelSize).lineHeight);
  const float scale = characterSize / lineHeight;
  const Transform& t = transform();
  // Negating the right axis also flips the normal computed from it below, and so the side the text
  // faces.
  const Vec3 right = faceCamera ? cameraRight : -t.right();
  const Vec3 up = faceCamera ? cameraUp : t.up();
  const Vec3 origin = t.position();
  const Vec3 normal = glm::cross(right, up);
  const Vec4 c = color;
  for (const PositionedGlyph& g : layout.glyphs) {
    auto at = [&](float x, float y) { return origin + right * (x * scale) + up * (y * scale); };
    // Layout coordinates are those of a UI quad: uvMin at the bottom-left corner, as on meshes.
    const float u0 = g.uvMin.x, u1 = g.uvMax.x, vBottom = g.uvMin.y, vTop = g.uvMax.y;
    out.AddQuad(Vertex{at(g.min.x, g.min.y), normal, c, Vec2(u0, vBottom)},
                Vertex{at(g.max.x, g.min.y), normal, c, Vec2(u1, vBottom)},
                Vertex{at(g.max.x, g.max.y), normal, c, Vec2(u1, vTop)},
                Vertex{at(g.min.x, g.max.y), normal, c, Vec2(u0, vTop)});
  }
  return true;
}

void TextMesh::Fields(FieldVisitor& v) {
  v("text", text);
  v("color", color);
  v("characterSize", characterSize);
  v("pixelSize", pixelSize);
  v("faceCamera", faceCamera);
}

}  // namespace qf

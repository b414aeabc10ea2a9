#pragma once
// The renderer's plan of one camera's frame, made without GL (internal to engine/render): what is
// drawn, in which order, grouped into instanced draws. Surfaces that share a mesh and draw the
// same way apart from their colour become one draw with one instance each (placement and colour);
// the shadow pass groups its casters by mesh alone. Geometry already in world space (particles,
// trails, floating text) is concatenated where neighbouring pieces draw the same way.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qf {

struct DrawItem {
  const Mesh* mesh = nullptr;
  Mat4 model{1.0f};
  const Material* material = nullptr;
  const Texture* texture = nullptr;  // overrides the material's (glyph atlas)
  bool castShadows = false;
  bool receiveShadows = false;
  bool worldSpace = false;  // vertices already in world space (model is the identity), rebuilt each frame
  float distance = 0.0f;    // from the camera, for sorting blended items
  Vec4 sphere{0.0f};        // world bounds: centre, radius
  bool visible = true;      // inside the camera's view

  const Texture* drawnTexture() const { return texture ? texture : material->texture.get(); }
};

// One instance as the vertex shaders read it.
struct DrawInstance {
  Mat4 model{1.0f};
  Vec4 normalMatrix[3];  // columns of the model's normal matrix (w unused)
  Vec4 color{1.0f};      // the material's colour
};
static_assert(sizeof(DrawInstance) == 128, "the shaders' instance layout");

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // the draw state shared by every instance (colour aside)
  const Texture* texture = nullptr;
  bool receiveShadows = false;
  std::uint32_t firstInstance = 0;
  std::uint32_t instanceCount = 0;
};

struct DrawPlan {
  std::vector<DrawInstance> instances;  // every batch's instances, one range per batch
  std::vector<DrawBatch> scene;         // in drawing order
  std::vector<DrawBatch> shadows;
  int culled = 0;  // items outside the camera's view

  void Clear();
};

// The six planes of a view-projection's frustum (normals inwards).
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& viewProjection);
  bool Sees(const Vec3& centre, float radius) const;
};

// World-space bounding sphere of a mesh drawn with a model matrix.
Vec4 WorldSphere(const Mesh& mesh, const Mat4& model);

// Whether two materials draw the same way apart from their colour, and an order on that.
bool SameDrawState(const Material& a, const Material& b);
bool DrawStateLess(const Material& a, const Material& b);

// Drawing order: opaque queues grouped by draw state, texture and mesh; blended queues back to
// front within each queue.
void SortForDrawing(std::vector<DrawItem>& items);

// Replaces each run of neighbouring visible world-space items that draw the same way by one item
// whose mesh (from meshFor(run index)) holds all of their geometry. Keeps the order otherwise.
void MergeWorldSpaceRuns(std::vector<DrawItem>& items, const std::function<Mesh&(size_t)>& meshFor);

// The visible items (in drawing order) as batches; items outside the view count as culled.
void PlanScene(const std::vector<DrawItem>& items, DrawPlan& plan);

// The opaque shadow casters the light's view sees, one batch per mesh.
void PlanShadows(const std::vector<DrawItem>& items, const Frustum& lightView, DrawPlan& plan);

// The UI list's draws. Quads that do not overlap may be drawn in any order, so the plan moves each
// quad as early as the quads it overlaps allow and groups quads that share clipping and texture:
// a quad overlapping an earlier one of another group is drawn after it, one overlapping an earlier
// one of its own group stays after it within the group. What is seen is what the list's order
// gives; the draws are one per group and depth instead of one per change of texture.
struct UiDrawRun {
  size_t first = 0;  // into order
  size_t count = 0;
  const UiTexture* texture = nullptr;  // null: plain quads only
};
struct UiDrawPlan {
  std::vector<std::uint32_t> order;  // indices into the list's quads, in drawing order
  std::vector<UiDrawRun> runs;
};
UiDrawPlan PlanUiDraws(const std::vector<UiQuad>& quads);

}  // namespace qf

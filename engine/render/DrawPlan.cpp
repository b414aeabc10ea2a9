/*
 * Turns lists of surfaces and UI quads into grouped draws without calling GL. SortForDrawing
 * brings like items together, MergeWorldSpaceRuns joins neighbouring world-space pieces, and
 * PlanScene and PlanShadows then append batches to one DrawPlan. Both share its instance array, so
 * a plan is cleared before it is filled for a new frame. Batching compares an item with the last
 * batch alone, so the sort decides how few draws come out. PlanUiDraws stands apart: it layers
 * quads by overlap and groups each layer by texture and clipping.
 */
#include "engine/render/DrawPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace qf {

namespace {

// Everything that affects drawing except the colour, which travels per instance. A material
// setting that changes GL state or a uniform has to be in here, or items that differ in it would
// share a draw. The queue comes first, so sorting by the key also sorts by queue.
auto DrawStateKey(const Material& m) {
  const std::uint64_t texture = m.texture ? m.texture->id : 0;
  return std::make_tuple(m.drawQueue(), static_cast<int>(m.mode), static_cast<int>(m.srcBlend),
                         static_cast<int>(m.dstBlend), m.depthWrite, m.depthTest, m.doubleSided, m.lit, m.receiveFog,
                         m.alphaCutoff, m.alphaTest, m.alphaPremultiply, texture);
}

std::uint64_t TextureId(const Texture* t) {
  return t ? t->id : 0;
}

DrawInstance InstanceOf(const DrawItem& item) {
  DrawInstance instance;
  instance.model = item.model;
  // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched by 2
  // in x scales the normals' x by 0.5.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
  for (int c = 0; c < 3; ++c) instance.normalMatrix[c] = Vec4(normal[c], 0.0f);
  instance.color = item.material->color;
  return instance;
}

// Both the drawn texture and the materials' own textures must match, the latter through the draw
// state.
bool Joins(const DrawBatch& batch, const DrawItem& item) {
  return batch.mesh == item.mesh && batch.texture == item.drawnTexture() &&
         batch.receiveShadows == item.receiveShadows && SameDrawState(*batch.material, *item.material);
}

}  // namespace

void DrawPlan::Clear() {
  instances.clear();
  scene.clear();
  shadows.clear();
  culled = 0;
}

Frustum::Frustum(const Mat4& m) {
  // GLM matrices are indexed by column; transposed, t[i] is row i. A point is inside when -w <= x
  // <= w, and likewise for y and z, so each plane is the w row plus or minus one other row.
  const Mat4 t = glm::transpose(m);
  planes[0] = t[3] + t[0];
  planes[1] = t[3] - t[0];
  planes[2] = t[3] + t[1];
  planes[3] = t[3] - t[1];
  planes[4] = t[3] + t[2];
  planes[5] = t[3] - t[2];
  // Unit normals make the plane equation a distance in world units, which Sees compares with a
  // radius.
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
}

// False only when the sphere lies wholly behind one plane: with radius 2, a centre 1.5 behind
// still passes and one 2.5 behind does not. A sphere outside near a corner may pass, which costs a
// draw but drops nothing visible.
bool Frustum::Sees(const Vec3& centre, float radius) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

Vec4 WorldSphere(const Mesh& mesh, const Mat4& model) {
  const Vec4 local = mesh.BoundingSphere();
  // The longest axis decides, so the sphere covers uneven scale: radius 0.5 scaled by (1, 3, 2)
  // becomes 1.5.
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  return Vec4(Vec3(model * Vec4(Vec3(local), 1.0f)), local.w * scale);
}

bool SameDrawState(const Material& a, const Material& b) {
  return &a == &b || DrawStateKey(a) == DrawStateKey(b);
}

bool DrawStateLess(const Material& a, const Material& b) {
  return DrawStateKey(a) < DrawStateKey(b);
}

void SortForDrawing(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    const int qa = a.material->drawQueue(), qb = b.material->drawQueue();
    if (qa != qb) return qa < qb;
    // Blended surfaces need what lies behind them drawn first, so distance outranks state here;
    // the stable sort keeps ties in list order.
    if (qa >= queue::kTransparent) return a.distance > b.distance;
    if (DrawStateLess(*a.material, *b.material)) return true;
    if (DrawStateLess(*b.material, *a.material)) return false;
    // With the state equal, these are the remaining things Joins compares, so equal items end up
    // side by side.
    const auto ka = std::make_tuple(TextureId(a.texture), a.receiveShadows, a.mesh->id());
    const auto kb = std::make_tuple(TextureId(b.texture), b.receiveShadows, b.mesh->id());
    return ka < kb;
  });
}

// The meshes that meshFor hands out must differ per run, stay alive as long as the items are used,
// and not be among the source meshes, as they are cleared before being filled.
void MergeWorldSpaceRuns(std::vector<DrawItem>& items, const std::function<Mesh&(size_t)>& meshFor) {
  std::vector<DrawItem> out;
  out.reserve(items.size());
  size_t runs = 0;
  for (size_t i = 0; i < items.size();) {
    const DrawItem& first = items[i];
    size_t end = i + 1;
    if (first.worldSpace && first.visible) {
      while (end < items.size() && items[end].worldSpace && items[end].visible &&
             items[end].drawnTexture() == first.drawnTexture() && SameDrawState(*items[end].material, *first.material))
        ++end;
    }
    // A lone item keeps its own mesh without a copy. Invisible ones pass through here too, so
    // PlanScene can still count them.
    if (end - i < 2) {
      out.push_back(first);
      i = end;
      continue;
    }
    Mesh& merged = meshFor(runs++);
    merged.vertices.clear();
    merged.indices.clear();
    Vec3 lo(0.0f), hi(0.0f);
    for (size_t k = i; k < end; ++k) {
      const Mesh& part = *items[k].mesh;
      // Indices count from the start of their own part: after 4 vertices, the next part's 0, 1, 2
      // become 4, 5, 6.
      const auto base = static_cast<std::uint32_t>(merged.vertices.size());
      merged.vertices.insert(merged.vertices.end(), part.vertices.begin(), part.vertices.end());
      for (std::uint32_t index : part.indices) merged.indices.push_back(base + index);
      const Vec4& s = items[k].sphere;
      const Vec3 partLo = Vec3(s) - Vec3(s.w), partHi = Vec3(s) + Vec3(s.w);
      lo = k == i ? partLo : glm::min(lo, partLo);
      hi = k == i ? partHi : glm::max(hi, partHi);
    }
    merged.MarkChanged();
    DrawItem item = first;
    item.mesh = &merged;
    // The sphere around the box that holds all the parts' spheres: radius 1 at x = 0 and x = 4
    // gives a box from -1 to 5, centre x = 2 and radius about 3.3.
    item.sphere = Vec4((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f);
    out.push_back(item);
    i = end;
  }
  items = std::move(out);
}

void PlanScene(const std::vector<DrawItem>& items, DrawPlan& plan) {
  for (const DrawItem& item : items) {
    if (!item.visible) {
      ++plan.culled;
      continue;
    }
    // Trying just the last batch keeps the drawing order: items A A B A become three batches, not
    // two.
    if (plan.scene.empty() || !Joins(plan.scene.back(), item)) {
      DrawBatch batch;
      batch.mesh = item.mesh;
      batch.material = item.material;
      batch.texture = item.drawnTexture();
      batch.receiveShadows = item.receiveShadows;
      batch.firstInstance = static_cast<std::uint32_t>(plan.instances.size());
      plan.scene.push_back(batch);
    }
    plan.instances.push_back(InstanceOf(item));
    ++plan.scene.back().instanceCount;
  }
}

// The camera's visible flag is not consulted, because a caster out of view can still throw its
// shadow into it. Sorting pointers by mesh id gives one batch per mesh without copying items;
// order does not matter for depth alone.
void PlanShadows(const std::vector<DrawItem>& items, const Frustum& lightView, DrawPlan& plan) {
  std::vector<const DrawItem*> casters;
  for (const DrawItem& item : items)
    if (item.castShadows && !item.material->blends() && lightView.Sees(Vec3(item.sphere), item.sphere.w))
      casters.push_back(&item);
  std::stable_sort(casters.begin(), casters.end(),
                   [](const DrawItem* a, const DrawItem* b) { return a->mesh->id() < b->mesh->id(); });
  for (const DrawItem* item : casters) {
    if (plan.shadows.empty() || plan.shadows.back().mesh != item->mesh) {
      DrawBatch batch;
      batch.mesh = item->mesh;
      batch.material = item->material;
      batch.firstInstance = static_cast<std::uint32_t>(plan.instances.size());
      plan.shadows.push_back(batch);
    }
    plan.instances.push_back(InstanceOf(*item));
    ++plan.shadows.back().instanceCount;
  }
}

namespace {

// A quad's screen area (its clipping applied) as min, max; turned quads by their bounding box.
void UiBounds(const UiQuad& q, Vec2& lo, Vec2& hi) {
  lo = q.min;
  hi = q.max;
  if (q.angle != 0.0f) {
    const float c = std::cos(q.angle), s = std::sin(q.angle);
    const Vec2 corners[4] = {q.min, Vec2(q.max.x, q.min.y), q.max, Vec2(q.min.x, q.max.y)};
    // Inverted extremes, so the first turned corner sets both bounds.
    lo = Vec2(std::numeric_limits<float>::max());
    hi = Vec2(std::numeric_limits<float>::lowest());
    for (const Vec2& p : corners) {
      const Vec2 d = p - q.pivot;
      const Vec2 turned = q.pivot + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
      lo = glm::min(lo, turned);
      hi = glm::max(hi, turned);
    }
  }
  // Clipping may leave lo beyond hi; PlanUiDraws treats such a quad as empty.
  if (q.clip) {
    lo = glm::max(lo, q.clipMin);
    hi = glm::min(hi, q.clipMax);
  }
}

bool SameClip(const UiQuad& a, const UiQuad& b) {
  if (a.clip != b.clip) return false;
  return !a.clip || (a.clipMin == b.clipMin && a.clipMax == b.clipMax);
}

bool SameGroup(const UiQuad& a, const UiQuad& b) {
  return a.texture == b.texture && SameClip(a, b);
}

}  // namespace

// Each quad is compared with all earlier ones, so the cost grows with the square of the list.
// Example: A with texture 1, B with texture 2 over A, C with texture 1 apart from both. Their
// depths are 0, 1, 0, the order becomes A, C, B, and two runs replace three.
UiDrawPlan PlanUiDraws(const std::vector<UiQuad>& quads) {
  const size_t n = quads.size();
  std::vector<Vec2> lo(n), hi(n);
  for (size_t i = 0; i < n; ++i) UiBounds(quads[i], lo[i], hi[i]);
  // depth: how many changes of group the quads below this one force before it.
  std::vector<std::uint32_t> depth(n, 0), group(n, 0);
  std::vector<size_t> groupFirst;  // the first quad of each (depth, group) pair seen
  for (size_t i = 0; i < n; ++i) {
    // Written as a negation so that NaN bounds count as empty too. An empty quad skips the search
    // and stays at depth 0.
    const bool empty = !(lo[i].x < hi[i].x && lo[i].y < hi[i].y);
    std::uint32_t d = 0;
    for (size_t j = 0; j < i && !empty; ++j) {
      // Strict comparisons: quads that merely touch along an edge do not overlap.
      if (!(lo[i].x < hi[j].x && lo[j].x < hi[i].x && lo[i].y < hi[j].y && lo[j].y < hi[i].y)) continue;
      d = std::max(d, depth[j] + (SameGroup(quads[i], quads[j]) ? 0u : 1u));
    }
    depth[i] = d;
    // Groups are told apart by their first quad at this depth (in list order, so the plan is the
    // same every run).
    size_t g = 0;
    for (; g < groupFirst.size(); ++g)
      if (depth[groupFirst[g]] == d && SameGroup(quads[groupFirst[g]], quads[i])) break;
    if (g == groupFirst.size()) groupFirst.push_back(i);
    group[i] = static_cast<std::uint32_t>(g);
  }
  UiDrawPlan plan;
  plan.order.resize(n);
  std::iota(plan.order.begin(), plan.order.end(), 0u);
  // Within a group the stable sort keeps list order, which is what lets overlapping quads of one
  // group share a depth.
  std::stable_sort(plan.order.begin(), plan.order.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (depth[a] != depth[b]) return depth[a] < depth[b];
    return groupFirst[group[a]] < groupFirst[group[b]];
  });
  // Runs: neighbours that share clipping, plain quads joining any texture.
  size_t first = 0;
  while (first < n) {
    const UiQuad& head = quads[plan.order[first]];
    // Stays null until the run meets a textured quad; from then on a different texture ends the
    // run, while plain quads still join.
    const UiTexture* texture = head.texture;
    size_t last = first + 1;
    for (; last < n && SameClip(head, quads[plan.order[last]]); ++last) {
      const UiTexture* t = quads[plan.order[last]].texture;
      if (t && texture && t != texture) break;
      if (t) texture = t;
    }
    plan.runs.push_back(UiDrawRun{first, last - first, texture});
    first = last;
  }
  return plan;
}

}  // namespace qf

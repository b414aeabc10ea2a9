/*
 * Holds triangle meshes as vertex and index lists and generates the basic shapes. The shape
 * functions fill a new mesh through a few helpers: flat faces go through AddFace to AddQuad, round
 * sides through AddLathe and round ends through AddDisc. Each helper takes the current vertex
 * count as its base index, so pieces can be added one after another to the same mesh. The version
 * tells BoundingSphere whether its cached result still holds, so direct edits to the lists need
 * MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qf {

namespace {
// Atomic so that meshes constructed on different threads get different ids. Counting starts at 1,
// which leaves 0 unused.
std::atomic<std::uint64_t> g_nextMeshId{1};
constexpr float kPi = 3.14159265358979f;
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

// Centres the sphere on the bounding box and reaches to the farthest vertex, which is not always
// the smallest sphere possible. Points (0, 0, 0) and (2, 0, 0) give centre (1, 0, 0) and radius 1;
// an empty mesh gives all zeros. Although const, it writes the cache.
Vec4 Mesh::BoundingSphere() const {
  if (boundsVersion_ == version_) return bounds_;
  Vec3 lo(0.0f), hi(0.0f);
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  if (!vertices.empty()) lo = hi = vertices.front().position;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  const Vec3 centre = (lo + hi) * 0.5f;
  float radius = 0.0f;
  for (const Vertex& v : vertices) radius = std::max(radius, glm::distance(centre, v.position));
  bounds_ = Vec4(centre, radius);
  boundsVersion_ = version_;
  return bounds_;
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  MarkChanged();
}

// Does not call MarkChanged, unlike Clear, Tint and Append: when adding to a mesh whose bounds
// were already computed, the caller must do so. The same goes for AddQuad.
void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

// The corners must follow the outline in order, as the quad is split along a to c. With 4 vertices
// already present the indices are 4, 5, 6 and 4, 6, 7.
void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  vertices.push_back(d);
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Multiplies into the existing colours, so repeated tints add up: 0.5 twice leaves 0.25.
void Mesh::Tint(const Vec4& color) {
  for (Vertex& v : vertices) v.color *= color;
  MarkChanged();
}

// The other mesh must not be this one, since its vertices are read while this list grows. Its
// indices are shifted by the old vertex count: with 4 vertices present, index 2 becomes 6.
void Mesh::Append(const Mesh& other, const Mat4& placement) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; the
  // placement must therefore be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  for (Vertex v : other.vertices) {
    v.position = Vec3(placement * Vec4(v.position, 1.0f));
    v.normal = glm::normalize(normalMatrix * v.normal);
    vertices.push_back(v);
  }
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
  MarkChanged();
}

namespace meshes {

namespace {

// One face of a box: the quad spanned from a corner by two edges, with the given normal.
void AddFace(Mesh& m, const Vec3& corner, const Vec3& edgeU, const Vec3& edgeV, const Vec3& normal, const Vec4& color,
             const Vec2& uv0 = Vec2(0.0f), const Vec2& uv1 = Vec2(1.0f)) {
  Vertex a{corner, normal, color, uv0};
  Vertex b{corner + edgeU, normal, color, Vec2(uv1.x, uv0.y)};
  Vertex c{corner + edgeU + edgeV, normal, color, uv1};
  Vertex d{corner + edgeV, normal, color, Vec2(uv0.x, uv1.y)};
  // Keep counter-clockwise seen from the normal's side whichever way the edges were given.
  if (glm::dot(glm::cross(edgeU, edgeV), normal) >= 0.0f) {
    m.AddQuad(a, b, c, d);
  } else {
    // Swapping b and d reverses the winding while each corner keeps its texture coordinates.
    // Plane's edges +x and +z have the cross product -y, against the normal +y, so its faces come
    // through here.
    m.AddQuad(a, d, c, b);
  }
}

// h is half the size. Each face has its own four vertices, which keeps the normals flat and the
// edges hard.
void AddBoxSides(Mesh& m, const Vec3& h, const Vec4& color, bool withTop) {
  // +x, -x, +z, -z, -y and +y faces; u runs to the right seen from outside, v upwards.
  AddFace(m, Vec3(h.x, -h.y, -h.z), Vec3(0, 0, 2 * h.z), Vec3(0, 2 * h.y, 0), Vec3(1, 0, 0), color);
  AddFace(m, Vec3(-h.x, -h.y, h.z), Vec3(0, 0, -2 * h.z), Vec3(0, 2 * h.y, 0), Vec3(-1, 0, 0), color);
  AddFace(m, Vec3(h.x, -h.y, h.z), Vec3(-2 * h.x, 0, 0), Vec3(0, 2 * h.y, 0), Vec3(0, 0, 1), color);
  AddFace(m, Vec3(-h.x, -h.y, -h.z), Vec3(2 * h.x, 0, 0), Vec3(0, 2 * h.y, 0), Vec3(0, 0, -1), color);
  AddFace(m, Vec3(-h.x, -h.y, h.z), Vec3(2 * h.x, 0, 0), Vec3(0, 0, -2 * h.z), Vec3(0, -1, 0), color);
  if (withTop) AddFace(m, Vec3(-h.x, h.y, -h.z), Vec3(2 * h.x, 0, 0), Vec3(0, 0, 2 * h.z), Vec3(0, 1, 0), color);
}

// A surface of revolution around y: profile points (radius, y) from bottom to top, with normals.
void AddLathe(Mesh& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // a texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float cs = std::cos(a), sn = std::sin(a);
      Vertex v;
      v.position = Vec3(profile[r].x * cs, profile[r].y, profile[r].x * sn);
      v.normal = glm::normalize(Vec3(normals[r].x * cs, normals[r].y, normals[r].x * sn));
      v.uv = Vec2(static_cast<float>(s) / segments, static_cast<float>(r) / std::max(1, rows - 1));
      m.vertices.push_back(v);
    }
  }
  // With 8 segments a row has 9 vertices, so row 1, segment 2 has i0 = base + 11 and i2 = base +
  // 20 above it.
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i0 = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      // Angle grows from +x towards +z, which seen from outside runs clockwise in the engine's
      // left-handed axes; the order below keeps every triangle counter-clockwise.
      if (profile[r].x > 0.0f) m.indices.insert(m.indices.end(), {i0, i2, i1});
      // A row of radius 0 is a pole where neighbouring vertices coincide, so the triangle with its
      // edge on that row would have no area and is left out.
      if (profile[r + 1].x > 0.0f) m.indices.insert(m.indices.end(), {i1, i2, i3});
    }
  }
}

// A fan around a centre vertex. The rim has vertices of its own, because its normals point along y
// and not outwards like those of the side.
void AddDisc(Mesh& m, float radius, float y, bool up, int segments) {
  const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back(Vertex{Vec3(0, y, 0), n, Vec4(1.0f), Vec2(0.5f)});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back(Vertex{Vec3(radius * std::cos(a), y, radius * std::sin(a)), n, Vec4(1.0f),
                                Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))});
  }
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
    if (up) {
      m.indices.insert(m.indices.end(), {centre, b, a});
    } else {
      m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
}

}  // namespace

MeshPtr Box(const Vec3& size) {
  auto m = std::make_shared<Mesh>();
  AddBoxSides(*m, size * 0.5f, Vec4(1.0f), true);
  return m;
}

MeshPtr Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  std::vector<Vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    const float phi = -0.5f * kPi + kPi * static_cast<float>(r) / static_cast<float>(rings);
    const Vec2 n(std::cos(phi), std::sin(phi));
    // The poles are set to exactly 0, because the cosine of a rounded quarter turn may come out
    // slightly above it and AddLathe would then emit sliver triangles. Fewer than 2 rings leaves
    // no triangles at all.
    profile.push_back(Vec2(r == 0 || r == rings ? 0.0f : radius * n.x, radius * n.y));
    normals.push_back(n);
  }
  AddLathe(*m, profile, normals, segments);
  return m;
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below the
  // diameter gives 0, which makes a sphere of the full radius.
  const float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<Vec2> profile, normals;
  const int capRings = std::max(2, rings / 2);
  for (int r = 0; r <= capRings; ++r) {  // bottom cap, from the pole to the equator
    const float phi = -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
    const Vec2 n(std::cos(phi), std::sin(phi));
    profile.push_back(Vec2(r == 0 ? 0.0f : radius * n.x, -half + radius * n.y));
    normals.push_back(n);
  }
  // The equator is repeated at +half, and the band between the two equator rows becomes the
  // straight side.
  for (int r = 0; r <= capRings; ++r) {  // top cap, from the equator to the pole
    const float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
    const Vec2 n(std::cos(phi), std::sin(phi));
    profile.push_back(Vec2(r == capRings ? 0.0f : radius * n.x, half + radius * n.y));
    normals.push_back(n);
  }
  AddLathe(*m, profile, normals, segments);
  return m;
}

MeshPtr Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  AddLathe(*m, {Vec2(radius, -h), Vec2(radius, h)}, {Vec2(1, 0), Vec2(1, 0)}, segments);
  AddDisc(*m, radius, h, true, segments);
  AddDisc(*m, radius, -h, false, segments);
  return m;
}

// Each cell is a separate quad, and the texture spans the whole plane once. Size 10 with 2 cells
// gives cells 5 wide starting at -5, with u from 0 to 0.5 and 0.5 to 1.
MeshPtr Plane(const Vec2& size, int cells) {
  auto m = std::make_shared<Mesh>();
  cells = std::max(1, cells);
  const Vec2 cell = size / static_cast<float>(cells);
  const Vec2 origin = -size * 0.5f;
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const Vec3 corner(origin.x + cell.x * x, 0.0f, origin.y + cell.y * z);
      const Vec2 uv0(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
      AddFace(*m, corner, Vec3(cell.x, 0, 0), Vec3(0, 0, cell.y), Vec3(0, 1, 0), Vec4(1.0f), uv0,
              uv0 + Vec2(1.0f / cells));
    }
  }
  return m;
}

MeshPtr CellCube(int columns, int rows, const std::vector<Vec4>& colors, const Vec3& size, const Vec4& sideColor) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // The top is left open here, as the coloured cells below fill it.
  AddBoxSides(*m, h, sideColor, false);
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  const float cw = size.x / columns, ch = size.z / rows;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const size_t index = static_cast<size_t>(r * columns + c);
      const Vec4 color = index < colors.size() ? colors[index] : sideColor;
      // Colours run row by row, from -x to +x, with row 0 at the +z edge. For a depth of 2 and 2
      // rows, row 0 covers z from 0 to 1 and row 1 from -1 to 0.
      const Vec3 corner(-h.x + cw * c, h.y, h.z - ch * (r + 1));
      AddFace(*m, corner, Vec3(cw, 0, 0), Vec3(0, 0, ch), Vec3(0, 1, 0), color);
    }
  }
  return m;
}

}  // namespace meshes

}  // namespace qf

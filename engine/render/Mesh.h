#pragma once
// Triangle meshes held on the CPU; the renderer uploads a mesh again whenever its version changes.
// Winding: seen from the side the normal points to, a triangle's corners run counter-clockwise in
// the engine's axes (cross(b - a, c - a) points along the normal).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace qf {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec4 color{1.0f};
  Vec2 uv{0.0f};  // (0, 0) is the bottom-left of the picture
};

class Mesh {
 public:
  Mesh();
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  // Call after changing vertices or indices.
  void MarkChanged() { ++version_; }

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  size_t triangleCount() const { return indices.size() / 3; }
  // A sphere around every vertex (centre, radius in w), recomputed when the version changed.
  Vec4 BoundingSphere() const;
  void Clear();
  // Appends a triangle or a quad (corners counter-clockwise seen from the front).
  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  // Multiplies every vertex colour.
  void Tint(const Vec4& color);
  // Appends another mesh moved by a matrix.
  void Append(const Mesh& other, const Mat4& placement = Mat4(1.0f));

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  mutable Vec4 bounds_{0.0f};
  mutable std::uint64_t boundsVersion_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Procedural shapes, centred on the origin, with outward normals.
namespace meshes {
MeshPtr Box(const Vec3& size = Vec3(1.0f));
// Along y: total height includes both caps.
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8);
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
// In the xz plane facing +y, divided into cells (for fog and lighting to vary across it).
MeshPtr Plane(const Vec2& size = Vec2(10.0f), int cells = 1);
// A box whose top face is a grid of coloured cells (map views): colors[r * columns + c] is the
// cell of column c (along +x) and row r (along -z, as on the game's grids), row 0 and column 0
// at the corner (-x, +z). The sides and the bottom take sideColor.
MeshPtr CellCube(int columns, int rows, const std::vector<Vec4>& colors, const Vec3& size = Vec3(1.0f),
                 const Vec4& sideColor = Vec4(0.35f, 0.32f, 0.28f, 1.0f));
}  // namespace meshes

}  // namespace qf

/*
 * Checks the geometry of the ready-made shapes and the bookkeeping of a mesh, on vertex and index
 * lists alone. One parameterised test runs over a table of shapes; each entry builds its mesh when
 * the test runs and carries the size expected of it. Separate tests pin the box's counts, the
 * placing of a cell cube's colours, and the ids and versions of meshes. The tests share no state,
 * so they can run in any order.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace qf {
namespace {

// make is a function rather than a finished mesh, so the shape is built inside the test and not
// while the table is being registered.
struct ShapeCase {
  std::string name;
  std::function<MeshPtr()> make;
  bool closed;       // normals point away from the centre
  Vec3 halfExtents;  // of the bounding box
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, TrianglesWindAroundTheirNormalsAndFitTheirSize) {
  const ShapeCase& c = GetParam();
  MeshPtr m = c.make();
  ASSERT_FALSE(m->indices.empty());
  ASSERT_EQ(m->indices.size() % 3, 0u);
  // The bounds start inside out, so the first vertex sets both of them.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vertex& v : m->vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], c.halfExtents[axis], 1e-3f) << "axis " << axis;
    EXPECT_NEAR(lo[axis], -c.halfExtents[axis], 1e-3f) << "axis " << axis;
  }
  for (size_t i = 0; i < m->indices.size(); i += 3) {
    // at() throws for an index beyond the vertices, so a bad index fails the test instead of
    // reading outside the list.
    const Vertex& a = m->vertices.at(m->indices[i]);
    const Vertex& b = m->vertices.at(m->indices[i + 1]);
    const Vertex& d = m->vertices.at(m->indices[i + 2]);
    const Vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
    // The corners of a rounded shape have different normals, so their sum stands for the
    // triangle's side. The strict comparison below also rejects a triangle without area, whose
    // cross product is zero.
    const Vec3 normal = a.normal + b.normal + d.normal;
    ASSERT_GT(glm::dot(cross, normal), 0.0f) << "triangle " << i / 3 << " winds against its normal";
    if (c.closed) {
      // For a convex shape around the origin, a triangle's centre points outwards from the middle,
      // so an outward face has a positive dot product with it. The flat plane passes through the
      // origin and would give 0, hence its closed = false.
      const Vec3 centre = (a.position + b.position + d.position) / 3.0f;
      ASSERT_GT(glm::dot(cross, centre), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
  }
}

// The sizes passed are full ones and the expected ones are halves: the capsule's height of 3
// includes its caps and gives 1.5, and the plane's 4 by 8 lies in x and z as 2 and 4. The cell
// cube gets 3 * 2 = 6 colours, one per cell.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(ShapeCase{"Box", [] { return meshes::Box(Vec3(2, 4, 6)); }, true, {1, 2, 3}},
                      ShapeCase{"Sphere", [] { return meshes::Sphere(1.5f); }, true, {1.5f, 1.5f, 1.5f}},
                      ShapeCase{"Capsule", [] { return meshes::Capsule(0.5f, 3.0f); }, true, {0.5f, 1.5f, 0.5f}},
                      ShapeCase{"Cylinder", [] { return meshes::Cylinder(1.0f, 2.0f); }, true, {1, 1, 1}},
                      ShapeCase{"Plane", [] { return meshes::Plane(Vec2(4, 8), 3); }, false, {2, 0, 4}},
                      ShapeCase{"CellCube",
                                [] { return meshes::CellCube(3, 2, std::vector<Vec4>(6, Vec4(1)), Vec3(3, 1, 2)); },
                                true,
                                {1.5f, 0.5f, 1}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Faces share no vertices, because each needs its own normal at a corner: 6 * 4 = 24 vertices, and
// 6 * 2 = 12 triangles.
TEST(MeshTest, BoxHasSixFacesOfTwoTriangles) {
  MeshPtr m = meshes::Box();
  EXPECT_EQ(m->vertices.size(), 24u);
  EXPECT_EQ(m->triangleCount(), 12u);
}

TEST(MeshTest, CellCubeColoursEachTopCellFromItsGridPosition) {
  // Column c along +x, row r along -z, cell (0, 0) at the (-x, +z) corner.
  const std::vector<Vec4> colors = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1), Vec4(1, 1, 0, 1)};
  MeshPtr m = meshes::CellCube(2, 2, colors, Vec3(2, 1, 2));
  auto colourAt = [&](float x, float z) {
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      const Vertex& a = m->vertices[m->indices[i]];
      // Keeps only the top, which lies at y = 0.5 for a height of 1.
      if (a.normal.y < 0.5f || a.position.y < 0.49f) continue;
      Vec3 centre(0.0f);
      for (int k = 0; k < 3; ++k) centre += m->vertices[m->indices[i + static_cast<size_t>(k)]].position / 3.0f;
      // The four cells meet at x = 0, z = 0, so the signs of a triangle's centre tell its cell.
      if ((centre.x < 0) == (x < 0) && (centre.z < 0) == (z < 0)) return a.color;
    }
    // No colour in the list has negative parts, so a cell that is not found fails the comparison.
    return Vec4(-1);
  };
  EXPECT_EQ(colourAt(-0.5f, 0.5f), colors[0]);
  EXPECT_EQ(colourAt(0.5f, 0.5f), colors[1]);
  // Colours run row by row: column 0 of row 1 is 1 * 2 + 0 = 2.
  EXPECT_EQ(colourAt(-0.5f, -0.5f), colors[2]);
  EXPECT_EQ(colourAt(0.5f, -0.5f), colors[3]);
}

TEST(MeshTest, VersionChangesWithTheContentsAndIdsAreUnique) {
  Mesh a, b;
  EXPECT_NE(a.id(), b.id());
  // Only a difference is tested, so nothing here relies on how far a version moves.
  const auto before = a.version();
  a.Append(*meshes::Box(), Mat4(1.0f));
  EXPECT_NE(a.version(), before);
  EXPECT_EQ(a.triangleCount(), 12u);
}

}  // namespace
}  // namespace qf

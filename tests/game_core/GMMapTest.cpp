// Map building: the level's obstacle boxes, floor and navigation mesh; the editor's view; the
// drawing modes of materials.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game_core/MapFixture.h"

namespace game {
namespace {

// Builds maps from small character grids. The character in column c and row r stands for the cell
// centred at x = c * 15 and z = -r * 15, so rows run towards negative z.
class GMMapTest : public test::MapFixture {
 protected:
  // Gives an empty list when the parent is missing, so a failed build shows up as a wrong count
  // instead of a null access. Tests rely on the order, with the wall boxes first and the floor
  // last.
  std::vector<qf::BoxCollider*> Boxes() {
    qf::GameObject* parent = scene().Find("Map/BoxColliderParent");
    return parent ? parent->GetComponents<qf::BoxCollider>() : std::vector<qf::BoxCollider*>{};
  }
  const qf::NavigationSystem& Nav() { return engine.Service<qf::NavigationSystem>(); }
};

TEST_F(GMMapTest, CollidersAreABoxPerWallCellAndAFloorUnderTheGrid) {
  // A wall across the middle with one gap at column 3, and a grey, a gate and a kept-free cell.
  WriteGrid({"..:.",  //
             "###.",  //
             "+k.K",  //
             "...."});
  qf::GameObject* earlier = scene().CreateObject("Earlier", &gm().MapRoot().transform());
  // Land 0, cells 15 wide, 4 cells to a side. Only the three '#' cells get boxes; the grey, gate
  // and kept-free ones stay open.
  gm().CreateMapCollider(0, 15.0f, 4.0f);

  qf::GameObject* map = scene().Find("Map");
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(earlier->IsDestroying()) << "what the map held stays";
  qf::GameObject* terrain = scene().Find("Map/Terrain0");
  qf::GameObject* buildings = scene().Find("Map/TerrainMap0");
  ASSERT_NE(terrain, nullptr);
  ASSERT_NE(buildings, nullptr);
  EXPECT_EQ(terrain->tag, "Ground");
  EXPECT_EQ(buildings->tag, "Ground");
  EXPECT_EQ(terrain->transform().position(), qf::Vec3(1, 0, 2)) << "the ground keeps its own placement";
  EXPECT_EQ(buildings->transform().localPosition(), qf::Vec3(0)) << "the buildings sit on the grid";

  const std::vector<qf::BoxCollider*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 4u) << "three wall boxes and the floor";
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(boxes[static_cast<std::size_t>(c)]->size, qf::Vec3(15.0f));
    // The wall is in row 1, so z is -15. A box of 15 centred at height 7.5 stands exactly on the
    // ground at 0.
    EXPECT_EQ(boxes[static_cast<std::size_t>(c)]->center, qf::Vec3(c * 15.0f, 7.5f, -15.0f));
  }
  // Four cells of 15 make 60. Cell centres run from 0 to 45, so the middle is 22.5, and a
  // thickness of 3 centred at -1.5 puts the top at height 0.
  EXPECT_EQ(boxes[3]->size, qf::Vec3(60.0f, 3.0f, 60.0f));
  EXPECT_EQ(boxes[3]->center, qf::Vec3(22.5f, -1.5f, -22.5f)) << "the floor covers the cells, edge to edge";

  auto* surface = map->GetComponent<qf::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->HasData());
  // From the north-west corner to the south-west corner: only through the gap at column 3.
  EXPECT_EQ(Nav().CalculatePath(qf::Vec3(0, 0, 0), qf::Vec3(0, 0, -45)), qf::NavPathStatus::Complete);
  // The target is the centre of column 1, row 1, which lies inside a wall box.
  EXPECT_NE(Nav().CalculatePath(qf::Vec3(0, 0, 0), qf::Vec3(15, 0, -15)), qf::NavPathStatus::Complete)
      << "a wall cell is not walkable";
  qf::Vec3 onMesh;
  EXPECT_FALSE(Nav().FindNearest(qf::Vec3(15, 0, -15), onMesh)) << "nor is the floor under its box";
}

// With no walls the single box is the floor, which alone has to be enough for the mesh.
TEST_F(GMMapTest, ALandWithoutWallsStillGetsTheFloorAndANavigationMesh) {
  WriteGrid({"...", "...", "..."});
  gm().CreateMapCollider(0, 15.0f, 3.0f);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(scene().Find("Map")->GetComponent<qf::NavMeshSurface>()->HasData());
  // Every cell of the grid is on the mesh, the corner ones too.
  for (const qf::Vec3& corner : {qf::Vec3(-6, 0, 6), qf::Vec3(36, 0, -36), qf::Vec3(36, 0, 6)}) {
    qf::Vec3 onMesh;
    EXPECT_TRUE(Nav().FindNearest(corner, onMesh)) << corner.x << ", " << corner.z;
  }
}

// Two kinds of failure are kept apart: an id outside the lands is an invalid argument, while a
// valid land whose files are absent is a resource error.
TEST_F(GMMapTest, MissingLandsGridsAndTerrainsFailTheLevelStart) {
  WriteGrid({"..", ".."});
  EXPECT_THROW(gm().CreateMapCollider(10, 15.0f, 20.0f), std::invalid_argument);
  EXPECT_THROW(gm().CreateMapCollider(-1, 15.0f, 20.0f), std::invalid_argument);
  EXPECT_THROW(gm().CreateMapCollider(4, 15.0f, 20.0f), qf::ResourceError) << "land 4 has no grid here";
  // Takes away only the buildings' template and leaves the ground's, to check that a ground
  // already created does not survive the failure.
  std::filesystem::remove(qf::ResourceStore::Instance().root() / "Prefab/Terrain/TerrainBuding/TerrainMap0.json");
  EXPECT_THROW(gm().CreateMapCollider(0, 15.0f, 2.0f), qf::ResourceError);
  qf::GameObject* ground = scene().Find("Terrain0");
  // Destruction may be deferred, so an object that can still be found is accepted as long as it is
  // marked for it.
  EXPECT_TRUE(!ground || ground->IsDestroying()) << "no half-built land is left behind";
}

TEST_F(GMMapTest, TheEditorViewShowsEveryCellButOpenGroundCitiesAndGates) {
  WriteGrid({".:+!",  //
             "#NSE",  //
             "WkK."});
  qf::GameObject* old = scene().CreateObject("Old", &gm().MapRoot().transform());
  // Unlike CreateMapCollider, which keeps what the map already holds, this call clears the map
  // first.
  gm().CreateMap(0, 15.0f, 4.0f);
  EXPECT_TRUE(old->IsDestroying()) << "the view starts from an empty map";

  struct Cube {
    const char* name;
    bool collider;
  };
  // Names are column, then row: "1_2" is the 'k' in the last row. Only the wall and that 'k' cell
  // get a collider, while 'K' and the four treasury sides are shown without one. In the level's
  // own build 'k' gets no box.
  const Cube cubes[] = {{"0_1", true},  {"1_1", false}, {"2_1", false}, {"3_1", false},
                        {"0_2", false}, {"1_2", true},  {"2_2", false}};
  for (const Cube& c : cubes) {
    qf::GameObject* cube = scene().Find(std::string("Map/") + c.name);
    ASSERT_NE(cube, nullptr) << c.name;
    EXPECT_EQ(cube->GetComponent<qf::BoxCollider>() != nullptr, c.collider) << c.name;
    auto* renderer = cube->GetComponent<qf::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FLOAT_EQ(renderer->material->color.w, 0.5f);
    EXPECT_EQ(renderer->material->srcBlend, qf::BlendFactor::SrcAlpha) << "drawn translucent";
    EXPECT_EQ(cube->transform().localScale(), qf::Vec3(15.0f));
  }
  // Column 1 and row 1 give x = 15 and z = -15. Half the cube's height, 7.5, sets it on the
  // ground.
  EXPECT_EQ(scene().Find("Map/1_1")->transform().localPosition(), qf::Vec3(15.0f, 7.5f, -15.0f));
  const glm::vec4 wall = scene().Find("Map/0_1")->GetComponent<qf::MeshRenderer>()->material->color;
  EXPECT_EQ(wall, glm::vec4(0, 0, 0, 0.5f));
  // With the seven cubes above, these five account for all twelve cells of the grid.
  for (const char* hidden : {"0_0", "1_0", "2_0", "3_0", "3_2"}) {
    EXPECT_EQ(scene().Find(std::string("Map/") + hidden), nullptr) << hidden;
  }
  EXPECT_NE(scene().Find("Map/Terrain0"), nullptr);
  EXPECT_NE(scene().Find("Map/TerrainMap0"), nullptr);
  EXPECT_TRUE(scene().Find("Map")->GetComponent<qf::NavMeshSurface>()->HasData());
}

// The complete material state expected for one mode, so that a switch can be checked for what it
// turns off as well as for what it turns on.
struct ModeCase {
  GM::RenderingMode mode;
  qf::BlendFactor src, dst;
  bool zWrite, alphaTest, alphaBlend, premultiply;
  int queue;
};

TEST_F(GMMapTest, RenderingModesSetFactorsDepthWritingKeywordsAndQueue) {
  using F = qf::BlendFactor;
  using M = GM::RenderingMode;
  const ModeCase cases[] = {
      {M::Opaque, F::One, F::Zero, true, false, false, false, -1},
      {M::Cutout, F::One, F::Zero, true, true, false, false, 2450},
      {M::Fade, F::SrcAlpha, F::OneMinusSrcAlpha, false, false, true, false, 3000},
      {M::Transparent, F::One, F::OneMinusSrcAlpha, false, false, false, true, 3000},
  };
  for (const ModeCase& c : cases) {
    // From every other mode, so that nothing of the previous one survives the switch.
    for (const ModeCase& from : cases) {
      // A new material for each of the 16 pairs. Going from Fade to Opaque, for example, has to
      // turn depth writing back on, clear the blend keyword and reset the queue from 3000 to -1.
      qf::Material material;
      GM::SetMaterialRenderingMode(material, from.mode);
      GM::SetMaterialRenderingMode(material, c.mode);
      EXPECT_EQ(material.srcBlend, c.src);
      EXPECT_EQ(material.dstBlend, c.dst);
      EXPECT_EQ(material.depthWrite, c.zWrite);
      EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), c.alphaTest);
      EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), c.alphaBlend);
      EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
      EXPECT_EQ(material.renderQueue, c.queue);
    }
  }
  qf::Material faded;
  GM::SetMaterialRenderingMode(faded, M::Fade);
  const qf::Material before = faded;
  // A value that matches none of the four modes must change nothing. Starting from Fade makes an
  // accidental fall back to Opaque visible, since nearly every setting differs.
  GM::SetMaterialRenderingMode(faded, static_cast<M>(7));
  EXPECT_EQ(faded.srcBlend, before.srcBlend);
  EXPECT_EQ(faded.depthWrite, before.depthWrite);
  EXPECT_EQ(faded.renderQueue, before.renderQueue);
  EXPECT_TRUE(faded.IsKeywordEnabled("_ALPHABLEND_ON"));
}

// The first pair differs by 0.01 in red and green and by a full 1.0 in alpha and still matches, so
// alpha does not count. The second pair differs by 0.05 in two channels and is rejected, so the
// tolerance lies between those values.
TEST_F(GMMapTest, ApproximateIsTheToleranceOfTheCellColours) {
  EXPECT_TRUE(GM::Approximate({0.74f, 0.76f, 0.25f, 0.0f}, {0.75f, 0.75f, 0.25f, 1.0f}));
  EXPECT_FALSE(GM::Approximate({0.7f, 0.7f, 0.25f, 1.0f}, {0.75f, 0.75f, 0.25f, 1.0f}));
}

}  // namespace
}  // namespace game

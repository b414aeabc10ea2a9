// The renderer's plan of a frame, without GL: which items share an instanced draw, what the
// shadow pass draws, how world-space geometry is joined, and how the UI list is regrouped without
// changing what is seen.

#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawPlan.h"

namespace qf {
namespace {

DrawItem Item(const MeshPtr& mesh, const MaterialPtr& material, const Vec3& at, float distance = 0.0f) {
  DrawItem item;
  item.mesh = mesh.get();
  item.material = material.get();
  item.model = glm::translate(Mat4(1.0f), at);
  item.castShadows = true;
  item.receiveShadows = true;
  item.distance = distance;
  item.sphere = WorldSphere(*mesh, item.model);
  return item;
}

std::vector<Vec4> Colours(const DrawPlan& plan, const DrawBatch& batch) {
  std::vector<Vec4> out;
  for (std::uint32_t i = 0; i < batch.instanceCount; ++i) out.push_back(plan.instances[batch.firstInstance + i].color);
  return out;
}

TEST(DrawPlanTest, ItemsSharingAMeshAndADrawStateAreOneDrawWithTheirOwnColoursAndPlaces) {
  const MeshPtr box = meshes::Box(), ball = meshes::Sphere();
  const Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  const MaterialPtr redMat = MakeMaterial(red), greenMat = MakeMaterial(green), ballMat = MakeMaterial(blue);
  const MaterialPtr faded = MakeMaterial(Vec4(1, 1, 1, 0.5f), BlendMode::Fade);
  const MaterialPtr unlit = MakeMaterial(blue);
  unlit->lit = false;
  std::vector<DrawItem> items = {Item(box, redMat, Vec3(0)),         Item(ball, ballMat, Vec3(1, 0, 0)),
                                 Item(box, faded, Vec3(2, 0, 0), 3), Item(box, greenMat, Vec3(3, 0, 0)),
                                 Item(box, unlit, Vec3(4, 0, 0)),    Item(box, redMat, Vec3(5, 0, 0))};
  items[5].visible = false;  // outside the view
  SortForDrawing(items);
  DrawPlan plan;
  PlanScene(items, plan);
  EXPECT_EQ(plan.culled, 1);
  // Lit boxes (red, green) share a draw; the ball, the unlit box and the faded box have their own,
  // and the blended one comes last.
  ASSERT_EQ(plan.scene.size(), 4u);
  int boxes = 0;
  for (const DrawBatch& b : plan.scene) {
    if (b.mesh == box.get() && b.instanceCount == 2) {
      ++boxes;
      EXPECT_EQ(Colours(plan, b), (std::vector<Vec4>{red, green}));
      EXPECT_EQ(Vec3(plan.instances[b.firstInstance + 1].model[3]), Vec3(3, 0, 0));
    } else {
      EXPECT_EQ(b.instanceCount, 1u);
    }
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(plan.scene.back().material, faded.get());
}

TEST(DrawPlanTest, TheShadowPassDrawsEachCastingMeshOnceWhereverItIs) {
  const MeshPtr box = meshes::Box(), ball = meshes::Sphere();
  const MaterialPtr a = MakeMaterial(Vec4(1)), b = MakeMaterial(Vec4(0.5f));
  const MaterialPtr glass = MakeMaterial(Vec4(1, 1, 1, 0.3f), BlendMode::Transparent);
  std::vector<DrawItem> items = {Item(box, a, Vec3(0)),         Item(ball, a, Vec3(1, 0, 0)),
                                 Item(box, b, Vec3(-1, 0, 0)),  Item(box, glass, Vec3(0, 1, 0)),
                                 Item(box, a, Vec3(0, 0, 500)), Item(ball, b, Vec3(0, 2, 0))};
  items[2].visible = false;      // outside the camera's view: it still casts
  items[5].castShadows = false;  // asked not to
  const Frustum light(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f));  // misses the far box
  DrawPlan plan;
  PlanShadows(items, light, plan);
  ASSERT_EQ(plan.shadows.size(), 2u);
  std::vector<std::uint32_t> counts;
  for (const DrawBatch& s : plan.shadows)
    counts.push_back(s.mesh == box.get() ? s.instanceCount : 100 + s.instanceCount);
  EXPECT_EQ(counts, (std::vector<std::uint32_t>{2, 101}));
}

TEST(DrawPlanTest, NeighbouringWorldSpaceGeometryThatDrawsAlikeBecomesOneMesh) {
  auto piece = [](float x) {
    auto m = std::make_shared<Mesh>();
    m->AddTriangle(Vertex{Vec3(x, 0, 0)}, Vertex{Vec3(x + 1, 0, 0)}, Vertex{Vec3(x, 1, 0)});
    return m;
  };
  const MeshPtr p0 = piece(0), p1 = piece(10), p2 = piece(20), p3 = piece(30);
  const MaterialPtr smoke = MakeUnlitMaterial(Vec4(1));
  const MaterialPtr glyphs = MakeUnlitMaterial(Vec4(1));
  Texture atlas;
  atlas.id = NewTextureId();
  std::vector<DrawItem> items = {Item(p0, smoke, Vec3(0)), Item(p1, smoke, Vec3(0)), Item(p2, glyphs, Vec3(0)),
                                 Item(p3, smoke, Vec3(0))};
  for (DrawItem& item : items) {
    item.worldSpace = true;
    item.model = Mat4(1.0f);
    item.sphere = WorldSphere(*item.mesh, item.model);
  }
  items[2].texture = &atlas;  // another texture: a run of its own
  std::vector<std::unique_ptr<Mesh>> pool;
  MergeWorldSpaceRuns(items, [&pool](size_t run) -> Mesh& {
    while (pool.size() <= run) pool.push_back(std::make_unique<Mesh>());
    return *pool[run];
  });
  ASSERT_EQ(items.size(), 3u);
  ASSERT_EQ(pool.size(), 1u);
  EXPECT_EQ(items[0].mesh, pool[0].get());
  EXPECT_EQ(pool[0]->vertices.size(), 6u);
  EXPECT_EQ(pool[0]->indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(pool[0]->vertices[3].position, Vec3(10, 0, 0));
  // The joined bounds hold both pieces, so culling still sees them.
  EXPECT_LE(items[0].sphere.x - items[0].sphere.w, 0.0f);
  EXPECT_GE(items[0].sphere.x + items[0].sphere.w, 11.0f);
  EXPECT_EQ(items[1].mesh, p2.get());
  EXPECT_EQ(items[2].mesh, p3.get());
}

// UI quads -----------------------------------------------------------------------------------

UiQuad Quad(float x0, float y0, float x1, float y1, const UiTexture* texture) {
  UiQuad q;
  q.min = Vec2(x0, y0);
  q.max = Vec2(x1, y1);
  q.texture = texture;
  return q;
}

bool Overlap(const UiQuad& a, const UiQuad& b) {
  const Vec2 lo = glm::max(a.clip ? glm::max(a.min, a.clipMin) : a.min, b.clip ? glm::max(b.min, b.clipMin) : b.min);
  const Vec2 hi = glm::min(a.clip ? glm::min(a.max, a.clipMax) : a.max, b.clip ? glm::min(b.max, b.clipMax) : b.max);
  return lo.x < hi.x && lo.y < hi.y;
}

// What is seen is kept: quads of different groups that overlap are drawn in the list's order,
// and so are overlapping quads of one group.
void ExpectSameLook(const std::vector<UiQuad>& quads, const UiDrawPlan& plan) {
  ASSERT_EQ(plan.order.size(), quads.size());
  std::vector<size_t> position(quads.size());
  for (size_t p = 0; p < plan.order.size(); ++p) position[plan.order[p]] = p;
  for (size_t i = 0; i < quads.size(); ++i)
    for (size_t j = i + 1; j < quads.size(); ++j)
      if (Overlap(quads[i], quads[j])) {
        ASSERT_LT(position[i], position[j]) << "quads " << i << " and " << j;
      }
  size_t covered = 0;
  for (const UiDrawRun& run : plan.runs) {
    EXPECT_EQ(run.first, covered);
    covered += run.count;
    // One draw: one clipping, and no texture other than the run's.
    const UiQuad& head = quads[plan.order[run.first]];
    for (size_t k = run.first; k < run.first + run.count; ++k) {
      const UiQuad& q = quads[plan.order[k]];
      EXPECT_TRUE(q.texture == nullptr || q.texture == run.texture);
      EXPECT_EQ(q.clip, head.clip);
      if (q.clip && head.clip) {
        EXPECT_EQ(q.clipMin, head.clipMin);
        EXPECT_EQ(q.clipMax, head.clipMax);
      }
    }
  }
  EXPECT_EQ(covered, quads.size());
}

TEST(UiDrawPlanTest, QuadsOfOneTextureJoinWhereNothingBetweenThemOverlaps) {
  UiTexture frame, fill, glyphs;
  struct Case {
    const char* name;
    std::vector<UiQuad> quads;
    size_t runs;
  };
  const Case cases[] = {
      // Two bars side by side, each a frame with a fill over it: frames together, then fills.
      {"bars",
       {Quad(0, 0, 100, 10, &frame), Quad(2, 2, 60, 8, &fill), Quad(200, 0, 300, 10, &frame),
        Quad(202, 2, 280, 8, &fill)},
       2},
      // The second frame lies over the first bar's fill: it must come after it.
      {"overlapping bars",
       {Quad(0, 0, 100, 10, &frame), Quad(2, 2, 60, 8, &fill), Quad(50, 0, 150, 10, &frame),
        Quad(52, 2, 140, 8, &fill)},
       4},
      // Text over a panel over text: three layers, three draws.
      {"layers", {Quad(0, 0, 50, 50, &glyphs), Quad(0, 0, 100, 100, &frame), Quad(10, 10, 20, 20, &glyphs)}, 3},
      // Plain quads go with any texture next to them.
      {"plain", {Quad(0, 0, 10, 10, nullptr), Quad(20, 0, 30, 10, &frame), Quad(40, 0, 50, 10, nullptr)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiDrawPlan plan = PlanUiDraws(c.quads);
    ExpectSameLook(c.quads, plan);
    EXPECT_EQ(plan.runs.size(), c.runs);
  }
}

TEST(UiDrawPlanTest, DifferentClippingNeverSharesADraw) {
  UiTexture t;
  UiQuad a = Quad(0, 0, 10, 10, &t), b = Quad(20, 0, 30, 10, &t);
  b.clip = true;
  b.clipMin = Vec2(0);
  b.clipMax = Vec2(25, 10);
  const UiDrawPlan plan = PlanUiDraws({a, b});
  EXPECT_EQ(plan.runs.size(), 2u);
  ExpectSameLook({a, b}, plan);
}

TEST(UiDrawPlanTest, RandomListsKeepTheirLook) {
  UiTexture textures[3];
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0.0f, 400.0f), size(1.0f, 120.0f);
  for (int list = 0; list < 50; ++list) {
    std::vector<UiQuad> quads;
    for (int i = 0; i < 60; ++i) {
      const float x = at(random), y = at(random);
      const int pick = static_cast<int>(random() % 4);
      UiQuad q = Quad(x, y, x + size(random), y + size(random), pick == 3 ? nullptr : &textures[pick]);
      if (random() % 5 == 0) {
        q.clip = true;
        q.clipMin = Vec2(100);
        q.clipMax = Vec2(300);
      }
      quads.push_back(q);
    }
    const UiDrawPlan plan = PlanUiDraws(quads);
    ExpectSameLook(quads, plan);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qf

#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/RecastLog.h"

namespace qf {

namespace {
// A larger grid than this is a mistake in the input (a 300 × 300 map at 0.3 is 1000 × 1000).
constexpr long kMaxGridCells = 2048L * 2048L;
constexpr unsigned short kWalkableFlag = 1;
// Most cells along a tile's side.
constexpr int kTileCells = 128;

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The six faces as corner quads; each is turned to face outwards below.
constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};

void AddBox(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
  const int base = int(verts.size() / 3);
  Vec3 centre(0.0f);
  for (const Vec3& c : box.corners) {
    verts.insert(verts.end(), {c.x, c.y, c.z});
    centre += c / 8.0f;
  }
  for (const auto& f : kFaces) {
    const Vec3 a = box.corners[f[0]], b = box.corners[f[1]], c = box.corners[f[2]];
    const Vec3 faceCentre = (a + c) * 0.5f;
    const bool outwards = glm::dot(glm::cross(b - a, c - a), faceCentre - centre) >= 0.0f;
    const int q[4] = {f[0], outwards ? f[1] : f[3], f[2], outwards ? f[3] : f[1]};
    // The underside adds nothing: the sides already fill the box's outline from bottom to top,
    // which is what blocks an agent, and leaving it out saves a third of the rasterising.
    if (glm::cross(box.corners[q[1]] - a, box.corners[q[2]] - a).y < -1e-6f) {
      tris.insert(tris.end(), {base + q[0], base + q[0], base + q[0], base + q[0], base + q[0], base + q[0]});
      continue;
    }
    tris.insert(tris.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
  }
}

// The outline of a box seen from above (the convex hull of its corners), for marking what lies
// under it; xyz triples as Recast takes them.
std::vector<float> Footprint(const std::vector<float>& verts, int box) {
  std::vector<std::pair<float, float>> p;
  for (int i = 0; i < 8; ++i) {
    const std::size_t v = static_cast<std::size_t>((box * 8 + i) * 3);
    p.emplace_back(verts[v], verts[v + 2]);
  }
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  auto cross = [](const auto& o, const auto& a, const auto& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<float, float>> hull(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {  // lower chain, then upper (Andrew's monotone chain)
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<float> out;
  for (const auto& [x, z] : hull) out.insert(out.end(), {x, 0.0f, z});
  return out;
}

struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<std::pair<Vec3, Vec3>> boxBounds;  // per box: its bounds and
  std::vector<int> boxFirstTri;                  // its first triangle (12 each)
};

// One tile's Recast build; a null data pointer when the tile has no walkable polygon.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
  bool failed = false;
};

TileData BuildTile(const Geometry& g, const rcConfig& tileCfg, const NavMeshBuildSettings& s, int tx, int ty,
                   RecastLog& ctx) {
  TileData out;
  rcConfig cfg = tileCfg;
  // Only the boxes that reach into this tile (with its border).
  std::vector<int> tris;
  std::vector<int> tileBoxes;
  for (size_t b = 0; b < g.boxBounds.size(); ++b) {
    const auto& [lo, hi] = g.boxBounds[b];
    if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
    tileBoxes.push_back(static_cast<int>(b));
    const int first = g.boxFirstTri[b];
    tris.insert(tris.end(), g.tris.begin() + first * 3, g.tris.begin() + (first + 12) * 3);
  }
  if (tris.empty()) return out;
  const int ntris = int(tris.size() / 3), nverts = int(g.verts.size() / 3);

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.failed = true;
    return out;
  }
  std::vector<unsigned char> areas(size_t(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    out.failed = true;
    return out;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // Ledge filtering is left to the erosion: a span beside a drop higher than the climb has no
  // connection there, so erosion by at least one cell removes it anyway, at a fraction of the cost.
  if (cfg.walkableRadius == 0) rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  Compact chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    out.failed = true;
    return out;
  }
  // Boxes are solid. Rasterizing their surfaces leaves the space under a box's top open, so the
  // floor a box stands on would read as walkable (an island inside every wall); whatever lies
  // from a box's bottom to just under its top is taken out. A box's own top stays walkable, and so
  // does the ground under a box that floats higher than that ground.
  for (int b : tileBoxes) {
    const auto& [lo, hi] = g.boxBounds[static_cast<std::size_t>(b)];
    const std::vector<float> footprint = Footprint(g.verts, b);
    if (footprint.size() < 9) continue;  // seen edge-on from above: no inside
    rcMarkConvexPolyArea(&ctx, footprint.data(), static_cast<int>(footprint.size() / 3), lo.y - 2.0f * cfg.ch,
                         hi.y - 2.0f * cfg.ch, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    out.failed = true;
    return out;
  }
  solid.reset();
  // Monotone partitioning: no distance field, several times faster than watershed, and the thin
  // polygons it makes do not matter to the crowd.
  if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.failed = true;
    return out;
  }
  Contours cset(rcAllocContourSet());
  PolyMesh pmesh(rcAllocPolyMesh());
  Detail dmesh(rcAllocPolyMeshDetail());
  if (!cset || !pmesh || !dmesh || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
      !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    out.failed = true;
    return out;
  }
  if (pmesh->npolys == 0) return out;
  if (pmesh->nverts >= 0xffff) {
    log::Errorf("Navigation mesh: {} vertices exceed one tile's limit", pmesh->nverts);
    out.failed = true;
    return out;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    log::Error("Navigation mesh: Detour refused a tile's polygons");
    out.failed = true;
    return out;
  }
  out.polygons = pmesh->npolys;
  return out;
}

unsigned NextPowerOfTwo(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

unsigned Log2(unsigned v) {
  unsigned r = 0;
  while (v >>= 1) ++r;
  return r;
}

bool ValidSettings(const NavMeshBuildSettings& s) {
  const bool ok = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
                  s.agentClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f &&
                  std::isfinite(s.cellSize + s.cellHeight + s.agentHeight + s.agentRadius + s.agentClimb);
  if (!ok)
    log::Errorf("Navigation mesh: invalid settings (cell {} × {}, agent radius {}, height {}, climb {}, slope {})",
                s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentClimb, s.agentMaxSlope);
  return ok;
}
}  // namespace

NavMeshBuildResult BuildNavMeshFromBoxes(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& s) {
  NavMeshBuildResult result;
  if (!ValidSettings(s)) return result;
  if (boxes.empty()) {
    log::Warning("Navigation mesh: no box colliders to build on");
    return result;
  }
  Geometry g;
  for (const NavBox& box : boxes) {
    bool finite = true;
    for (const Vec3& c : box.corners) finite = finite && Finite(c);
    if (!finite) {
      log::Warning("Navigation mesh: skipped a box with a non-finite corner");
      continue;
    }
    Vec3 lo = box.corners[0], hi = box.corners[0];
    for (const Vec3& c : box.corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    g.boxBounds.emplace_back(lo, hi);
    g.boxFirstTri.push_back(int(g.tris.size() / 3));
    AddBox(box, g.verts, g.tris);
  }
  const int nverts = int(g.verts.size() / 3);
  if (g.tris.empty()) {
    log::Warning("Navigation mesh: no usable geometry");
    return result;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  float bmin[3], bmax[3];
  rcCalcBounds(g.verts.data(), nverts, bmin, bmax);
  // Recast rounds span tops up to whole cells above bmin. With the lowest box bottom a hair below
  // bmin, box tops a whole number of cells above it (the floor top, the wall tops) stay exact
  // instead of rising by a cell, so agents stand on the floor rather than a cell above it.
  bmin[1] += cfg.ch * 0.01f;
  int gridWidth = 0, gridHeight = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &gridWidth, &gridHeight);
  // Equal tiles of at most kTileCells along a side (4 × 4 tiles of 100 cells for a 300 × 300 map).
  const int tilesAlong = std::max(1, (std::max(gridWidth, gridHeight) + kTileCells - 1) / kTileCells);
  const int tileCells = (std::max(gridWidth, gridHeight) + tilesAlong - 1) / tilesAlong;
  cfg.tileSize = tileCells;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = tileCells + cfg.borderSize * 2;
  if (cfg.walkableHeight < 3) {
    log::Errorf("Navigation mesh: agent height {} is less than three cells of {}", s.agentHeight, cfg.ch);
    return result;
  }
  if (gridWidth <= 0 || gridHeight <= 0 || long(gridWidth) * long(gridHeight) > kMaxGridCells) {
    log::Errorf("Navigation mesh: a grid of {} × {} cells is outside 1 .. {} cells", gridWidth, gridHeight,
                kMaxGridCells);
    return result;
  }

  // Tiles keep each polygon-mesh build small: one contour with every wall as a hole costs Recast
  // far more than the same floor cut into tiles.
  const int tilesX = (gridWidth + tileCells - 1) / tileCells;
  const int tilesY = (gridHeight + tileCells - 1) / tileCells;
  const float tileWorld = float(tileCells) * cfg.cs;
  const unsigned tileBits = Log2(NextPowerOfTwo(unsigned(tilesX * tilesY)));
  const unsigned polyBits = std::min(22u - tileBits, 16u);
  dtNavMeshParams np{};
  rcVcopy(np.orig, bmin);
  np.tileWidth = tileWorld;
  np.tileHeight = tileWorld;
  np.maxTiles = int(NextPowerOfTwo(unsigned(tilesX * tilesY)));
  np.maxPolys = 1 << polyBits;
  NavMeshPtr mesh(dtAllocNavMesh(), dtFreeNavMesh);
  if (!mesh || dtStatusFailed(mesh->init(&np))) {
    log::Error("Navigation mesh: Detour could not create the mesh");
    return result;
  }

  RecastLog ctx;
  int polygons = 0;
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) {
      rcConfig tile = cfg;
      tile.bmin[0] = bmin[0] + float(tx) * tileWorld - float(cfg.borderSize) * cfg.cs;
      tile.bmin[1] = bmin[1];
      tile.bmin[2] = bmin[2] + float(ty) * tileWorld - float(cfg.borderSize) * cfg.cs;
      tile.bmax[0] = bmin[0] + float(tx + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
      tile.bmax[1] = bmax[1];
      tile.bmax[2] = bmin[2] + float(ty + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
      TileData t = BuildTile(g, tile, s, tx, ty, ctx);
      if (t.failed) {
        log::Errorf("Navigation mesh: tile {}, {} failed", tx, ty);
        return result;
      }
      if (!t.data) continue;
      if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(t.data);
        log::Errorf("Navigation mesh: Detour could not add tile {}, {}", tx, ty);
        return result;
      }
      polygons += t.polygons;
    }
  if (polygons == 0) {
    log::Warning("Navigation mesh: the boxes leave no walkable surface");
    return result;
  }
  result.mesh = std::move(mesh);
  result.polygons = polygons;
  return result;
}

}  // namespace qf

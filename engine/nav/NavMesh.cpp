/*
 * Turns level triangles and upright solids into a tiled Detour navigation mesh and answers
 * nearest-point and path queries on it. A build checks its settings, sorts the geometry into tiles
 * by footprint, runs Recast on each occupied tile across several threads, then adds the finished
 * tiles to one mesh in a fixed order. Queries come after a successful build, because only then do
 * the query object and its filter exist. They are const but write to scratch buffers held by the
 * mesh, so path searches on one mesh must not run at the same time.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <cstring>

namespace eng {
namespace {

// Detour's own limit per polygon; dtCreateNavMeshData refuses polygons with more vertices.
constexpr int kMaxVertsPerPoly = 6;
// Set on walkable polygons in buildTile and demanded by the query filter in build; the two must
// agree or no query finds a polygon.
constexpr unsigned short kWalkFlag = 1;
// Detour's references hold the tile and the polygon in 22 bits together.
constexpr int kRefBits = 22;
// The largest search pool Detour accepts, since its node indices have 16 bits.
constexpr int kMaxNodes = 65535;
// Longest corridor a path search can hold. A longer one is cut off before the goal polygon and so
// reported as partial.
constexpr int kMaxPathPolys = 8192;
constexpr int kMaxCorners = 2048;
constexpr std::size_t kMaxBuildThreads = 8;

// The free function is part of the type, so the pointers below carry no extra data, and every
// early return in buildTile releases what was allocated so far.
template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The smallest number of bits that can number v things: 1 gives 0, 5 gives 3, 8 gives 3 and 9
// gives 4.
int ceilLog2(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

// The tiles a footprint's bounds meet, border included.
struct TileRange {
  int x0, x1, z0, z1;
};
// Widens the bounds by the border, since a tile also rasterises a strip of its neighbours. With
// origin 0, tiles 16 wide and a border of 1, a shape from 15.5 to 20 meets tiles floor(14.5 / 16)
// = 0 to floor(21 / 16) = 1. A shape wholly outside the grid gives a first index above the last,
// so loops over the range do nothing.
TileRange tilesOf(float loX, float hiX, float loZ, float hiZ, const float* origin, float tileWorld, float border,
                  int tilesX, int tilesZ) {
  return {std::max(0, static_cast<int>(std::floor((loX - border - origin[0]) / tileWorld))),
          std::min(tilesX - 1, static_cast<int>(std::floor((hiX + border - origin[0]) / tileWorld))),
          std::max(0, static_cast<int>(std::floor((loZ - border - origin[2]) / tileWorld))),
          std::min(tilesZ - 1, static_cast<int>(std::floor((hiZ + border - origin[2]) / tileWorld)))};
}

// The triangles and solids whose footprint meets each tile, border included.
struct TileContent {
  // Indices into the NavGeometry's triangles and solids, not copies; the geometry must stay
  // unchanged until the build ends.
  std::vector<int> triangles, solids;
  bool empty() const { return triangles.empty() && solids.empty(); }
};
// Lists are laid out row by row, tile (x, z) at z * tilesX + x, the same formula build uses to
// look them up. An item that spans several tiles is listed in each of them.
std::vector<TileContent> bucket(const NavGeometry& g, const float* origin, float tileWorld, float border, int tilesX,
                                int tilesZ) {
  std::vector<TileContent> buckets(static_cast<std::size_t>(tilesX * tilesZ));
  // `member` picks which of the two lists receives the item, so triangles and solids share one
  // loop.
  auto add = [&](const TileRange& r, auto member, int item) {
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) (buckets[static_cast<std::size_t>(z * tilesX + x)].*member).push_back(item);
  };
  for (std::size_t t = 0; t < g.triangleCount(); ++t) {
    // Index 0 is x and index 1 is z; height plays no part, as tiles are not stacked.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.vertices[static_cast<std::size_t>(g.triangles[t * 3 + static_cast<std::size_t>(k)]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    add(tilesOf(lo[0], hi[0], lo[1], hi[1], origin, tileWorld, border, tilesX, tilesZ), &TileContent::triangles,
        static_cast<int>(t));
  }
  for (std::size_t i = 0; i < g.solids.size(); ++i) {
    const NavSolid& s = g.solids[i];
    // A footprint is a Vec2 whose y holds the mesh's z.
    add(tilesOf(s.min.x, s.max.x, s.min.y, s.max.y, origin, tileWorld, border, tilesX, tilesZ), &TileContent::solids,
        static_cast<int>(i));
  }
  return buckets;
}

// Whether a convex footprint and a cell overlap by more than an edge.
bool overlaps(const NavSolid& s, float x0, float z0, float x1, float z1) {
  const std::size_t n = s.footprint.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = s.footprint[i], b = s.footprint[(i + 1) % n];
    // The edge's normal, left unnormalised: both projections are scaled alike, so comparing them
    // still holds.
    const Vec2 axis{a.y - b.y, b.x - a.x};
    float pLo = 1e30f, pHi = -1e30f;
    for (Vec2 p : s.footprint) {
      const float d = p.x * axis.x + p.y * axis.y;
      pLo = std::min(pLo, d);
      pHi = std::max(pHi, d);
    }
    float cLo = 1e30f, cHi = -1e30f;
    for (Vec2 c : {Vec2{x0, z0}, Vec2{x1, z0}, Vec2{x0, z1}, Vec2{x1, z1}}) {
      const float d = c.x * axis.x + c.y * axis.y;
      cLo = std::min(cLo, d);
      cHi = std::max(cHi, d);
    }
    // Equality counts as apart, so a cell that merely touches the footprint stays free.
    if (cHi <= pLo || cLo >= pHi) return false;
  }
  return true;
}

// Shoelace formula; the absolute value makes the winding irrelevant. A 2 by 3 rectangle sums to 12
// and gives 6.
float footprintArea(const NavSolid& s) {
  float a = 0;
  for (std::size_t i = 0; i < s.footprint.size(); ++i) {
    const Vec2 p = s.footprint[i], q = s.footprint[(i + 1) % s.footprint.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

// Fills the columns under a solid from its bottom to its top. The top is
// walkable when it is at least `minTop` large: smaller tops (plinths,
// crates, pillars) would only make islands no agent reaches.
bool rasterizeSolid(rcContext& ctx, rcHeightfield& hf, const NavSolid& s, float minTop, int mergeClimb) {
  // A top that is too small still gets its spans and so still blocks agents; it just offers no
  // floor.
  const unsigned char area = footprintArea(s) >= minTop ? RC_WALKABLE_AREA : RC_NULL_AREA;
  const float cs = hf.cs, ch = hf.ch;
  const int x0 = std::max(0, static_cast<int>(std::floor((s.min.x - hf.bmin[0]) / cs)));
  // Rounding up and stepping back one leaves out a cell the solid only touches: with cells of 1
  // and an edge at 3.0 the last column is 2, with the edge at 3.2 it is 3.
  const int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil((s.max.x - hf.bmin[0]) / cs)) - 1);
  const int z0 = std::max(0, static_cast<int>(std::floor((s.min.y - hf.bmin[2]) / cs)));
  const int z1 = std::min(hf.height - 1, static_cast<int>(std::ceil((s.max.y - hf.bmin[2]) / cs)) - 1);
  // Missing this tile is no failure; false is kept for a span that could not be added.
  if (x0 > x1 || z0 > z1 || s.top < hf.bmin[1] || s.bottom > hf.bmax[1]) return true;
  // Bottoms round down and tops round up, so the solid never shrinks. With cells 0.25 high, 0.1 to
  // 1.1 above the floor of the bounds becomes cells 0 to 5. A solid that starts below the bounds
  // is cut at 0, and one with no thickness still gets one cell.
  const int lo = std::clamp(static_cast<int>(std::floor((s.bottom - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT);
  const int hi = std::clamp(static_cast<int>(std::ceil((s.top - hf.bmin[1]) / ch)), lo + 1, RC_SPAN_MAX_HEIGHT);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const float cx = hf.bmin[0] + static_cast<float>(x) * cs, cz = hf.bmin[2] + static_cast<float>(z) * cs;
      if (!s.rectangle && !overlaps(s, cx, cz, cx + cs, cz + cs)) continue;
      // Where spans overlap Recast merges them; tops within mergeClimb cells of each other keep
      // the walkable mark if either has it.
      if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(lo), static_cast<unsigned short>(hi),
                     area, mergeClimb))
        return false;
    }
  return true;
}

}  // namespace

struct NavMesh::Impl {
  NavBuildSettings settings;
  NavBounds bounds;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // Scratch space for calculatePath, allocated once so that a search needs no large allocation;
  // mutable because the queries are const.
  mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
  mutable std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
  int tiles = 0;
  // Set in build before the threads start and only read by them afterwards.
  int maxTilePolys = 0;

  // The query refers to the mesh, so it goes first. Both free functions accept null, which lets a
  // build that failed halfway be destroyed like a finished one.
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  // Empty leaves just this tile out, while Overflow makes the whole build fail, since a crowded
  // tile would otherwise become a hole in the mesh.
  enum class TileResult { Built, Empty, Overflow };
  // One tile's mesh data (Built), or why there is none. Tiles share
  // nothing, so that several are built at once.
  TileResult buildTile(const NavGeometry& g, const TileContent& content, int tx, int tz, unsigned char*& data,
                       int& size) const;
};

// Returns the first problem found, or an empty text when the settings can be used; build relies on
// this before it divides by the cell sizes. NaN and infinity are refused too.
std::string NavBuildSettings::fault() const {
  auto bad = [](float v) { return !std::isfinite(v) || v <= 0; };
  if (bad(agentRadius)) return "the agent radius must be positive";
  if (bad(agentHeight)) return "the agent height must be positive";
  if (!std::isfinite(stepHeight) || stepHeight < 0) return "the step height must not be negative";
  if (!std::isfinite(maxSlope) || maxSlope < 0 || maxSlope >= 90) return "the slope must lie from 0 to below 90 degrees";
  if (bad(cellSize) || bad(cellHeight)) return "the cell size and height must be positive";
  if (tileCells < 16 || tileCells > 1024) return "a tile must be 16 to 1024 cells wide";
  return {};
}

// With fewer than two corners the loop does not run and the length is 0.
float NavPath::length() const {
  float l = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) l += distance(corners[i - 1], corners[i]);
  return l;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
const NavBounds& NavMesh::bounds() const { return impl_->bounds; }
int NavMesh::tileCount() const { return impl_->tiles; }
dtNavMesh* NavMesh::detourMesh() const { return impl_->mesh; }

// Half sizes of the search box around a point: a radius of 0.5 and a height of 2 reach 1 unit each
// way on every axis.
Vec3 NavMesh::queryExtents() const {
  const NavBuildSettings& s = impl_->settings;
  return {s.agentRadius * 2, s.agentHeight * 0.5f, s.agentRadius * 2};
}

// Runs the Recast steps for one tile: rasterise, filter, erode, split into regions, trace
// contours, make polygons, pack for Detour. It changes nothing in the mesh, so several threads may
// call it at once. On Built, `data` is a Detour allocation that the caller owns; otherwise it is
// left as it was.
NavMesh::Impl::TileResult NavMesh::Impl::buildTile(const NavGeometry& g, const TileContent& content, int tx, int tz,
                                                   unsigned char*& data, int& size) const {
  constexpr TileResult Empty = TileResult::Empty;
  rcContext ctx(false);
  const std::vector<int>& tris = content.triangles;
  const NavBuildSettings& s = settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // World sizes become whole cells, each rounded to the cautious side: headroom and radius up,
  // climb down. With cells 0.25 high, an agent 1.8 tall needs 8 cells, and a step of 0.4 allows a
  // climb of 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = 0;  // long edges stay whole: fewer vertices, same paths
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.tileSize = s.tileCells;
  // Erosion also eats inward from the grid's edge, so the extra strip must be wider than the
  // radius or gaps would open between tiles. A radius of 0.5 with cells of 0.3 gives 2 + 3 = 5
  // cells. The border in build must use the same sum, or geometry in the strip would be missed.
  cfg.borderSize = cfg.walkableRadius + 3;
  // Tile plus a border on both sides: 64 cells with a border of 5 make a grid of 74.
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;

  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  cfg.bmin[0] = bounds.min.x + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[1] = bounds.min.y;
  cfg.bmin[2] = bounds.min.z + static_cast<float>(tz) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = bounds.min.x + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[1] = bounds.max.y;
  cfg.bmax[2] = bounds.min.z + static_cast<float>(tz + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

  Heightfield hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return Empty;
  std::vector<int> indices;
  indices.reserve(tris.size() * 3);
  // Only this tile's triangles are copied out; their indices still point into the shared vertex
  // array, which is passed whole.
  for (int t : tris)
    for (int k = 0; k < 3; ++k) indices.push_back(g.triangles[static_cast<std::size_t>(t * 3 + k)]);
  const int nt = static_cast<int>(tris.size());
  const int nv = static_cast<int>(g.vertices.size() / 3);
  // Zero is Recast's unwalkable area; the next call marks the triangles that are no steeper than
  // the allowed slope.
  std::vector<unsigned char> areas(tris.size(), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, indices.data(), nt, areas.data());
  if (nt > 0 &&
      !rcRasterizeTriangles(&ctx, g.vertices.data(), nv, indices.data(), areas.data(), nt, *hf, cfg.walkableClimb))
    return Empty;
  // The smallest region kept, as a world area: 64 cells of 0.25 by 0.25 make 4 square units, so a
  // 2 by 2 top counts as floor and a 1 by 1 top does not.
  const float minTop = static_cast<float>(cfg.minRegionArea) * cfg.cs * cfg.cs;
  for (int i : content.solids)
    if (!rasterizeSolid(ctx, *hf, g.solids[static_cast<std::size_t>(i)], minTop, cfg.walkableClimb)) return Empty;
  // Ledges need no filter of their own: erosion keeps the mesh an agent's
  // radius from every drop.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  // Follows the low obstacle filter, which can make spans walkable again; those without headroom
  // for the agent are taken out here.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  Compact chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return Empty;
  // The compact field has all that the later steps need, and dropping this one early matters when
  // several tiles are built at once.
  hf.reset();
  // Pulls the floor back from walls and drops by the agent's radius, so that a path for the
  // agent's centre leaves room for its body.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Empty;
  // Monotone partitioning: long polygons where watershed would cut squarer
  // ones, at a third of the cost; paths follow the same corridors.
  if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return Empty;

  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return Empty;
  if (cset->nconts == 0) return Empty;
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Empty;
  // Upright solids have flat tops, which the polygons follow exactly; the
  // detail mesh (heights within polygons) is only needed over triangles.
  DetailMesh dmesh;
  if (!tris.empty()) {
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
      return Empty;
  }
  if (pmesh->npolys == 0) return Empty;
  // maxTilePolys is what a polygon reference has bits for, and Detour's tile format refuses 0xffff
  // vertices or more.
  if (pmesh->npolys > maxTilePolys || pmesh->nverts >= 0xffff) return TileResult::Overflow;
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  // Without a detail mesh Detour splits each polygon into plain triangles itself, so triangles()
  // finds detail data in either case.
  if (dmesh) {
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
  }
  // These three are world lengths, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.stepHeight;
  p.tileX = tx;
  p.tileY = tz;
  p.tileLayer = 0;
  // The polygon mesh's bounds no longer include the border, so neighbouring tiles meet edge to
  // edge.
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  return dtCreateNavMeshData(&p, &data, &size) ? TileResult::Built : Empty;
}

namespace {
// Tiles along one side of the bounds, at least one; the one count that the
// tile estimate and the build share.
long long tilesAlong(float side, const NavBuildSettings& settings) {
  const float tileWorld = static_cast<float>(settings.tileCells) * settings.cellSize;
  return static_cast<long long>(std::clamp(std::ceil(side / tileWorld), 1.0f, 1e9f));
}
}  // namespace

long long NavMesh::tilesFor(Vec3 extent, const NavBuildSettings& settings) {
  return tilesAlong(extent.x, settings) * tilesAlong(extent.z, settings);
}

// Returns the finished mesh, or null with the reason in `why` if that was given. On failure the
// half-built mesh is released with `nav`.
std::shared_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBounds& bounds,
                                        const NavBuildSettings& settings, std::string* why) {
  auto fail = [&](std::string reason) -> std::shared_ptr<NavMesh> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (std::string f = settings.fault(); !f.empty()) return fail(f);
  const Vec3 extent = bounds.max - bounds.min;
  // Written as a negated test so that NaN extents are refused as well.
  if (!(extent.x > 0 && extent.y > 0 && extent.z > 0)) return fail("the bounds are empty");
  if (geometry.empty()) return fail("no static collider lies inside the bounds");

  std::shared_ptr<NavMesh> nav(new NavMesh());
  Impl& m = *nav->impl_;
  m.settings = settings;
  m.bounds = bounds;
  const float tileWorld = static_cast<float>(settings.tileCells) * settings.cellSize;
  const long long tiles = tilesFor(extent, settings);
  if (tiles > kMaxTiles) return fail("the bounds hold too many tiles for the cell size; use larger cells");
  // Within the tile limit, each side's count fits an int.
  const int tilesX = static_cast<int>(tilesAlong(extent.x, settings));
  const int tilesZ = static_cast<int>(tilesAlong(extent.z, settings));
  // Tile and polygon numbers share the reference bits, so more tiles leave fewer polygons for
  // each. 7 by 7 = 49 tiles take 6 bits, which makes 64 tile slots and leaves 16 bits, or 65536
  // polygons per tile.
  const int tileBits = ceilLog2(static_cast<unsigned>(tiles));

  m.mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  params.orig[0] = bounds.min.x;
  params.orig[1] = bounds.min.y;
  params.orig[2] = bounds.min.z;
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kRefBits - tileBits);
  m.maxTilePolys = params.maxPolys;
  if (!m.mesh || dtStatusFailed(m.mesh->init(&params))) return fail("the navigation mesh could not be set up");

  // The same cells as cfg.borderSize in buildTile, in world units; change both together.
  const float border = static_cast<float>(std::ceil(settings.agentRadius / settings.cellSize) + 3) * settings.cellSize;
  const float origin[3] = {bounds.min.x, bounds.min.y, bounds.min.z};
  const auto buckets = bucket(geometry, origin, tileWorld, border, tilesX, tilesZ);

  // The tiles with something in them, built on a few threads; they join
  // the mesh in their order, so the mesh is the same however they ran.
  struct Job {
    int tx, tz;
    unsigned char* data = nullptr;
    int size = 0;
    Impl::TileResult result = Impl::TileResult::Empty;
  };
  std::vector<Job> jobs;
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx)
      if (!buckets[static_cast<std::size_t>(tz * tilesX + tx)].empty()) jobs.push_back({tx, tz});
  // Each thread takes the next unclaimed index, so no job is built twice and a slow tile does not
  // hold up the others. The job list must not grow from here on, as threads hold references into
  // it.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      Job& j = jobs[i];
      j.result = m.buildTile(geometry, buckets[static_cast<std::size_t>(j.tz * tilesX + j.tx)], j.tx, j.tz, j.data,
                             j.size);
    }
  };
  // The count includes the calling thread, which works too: 3 jobs on 16 cores start 2 extra
  // threads. hardware_concurrency may report 0, hence the floor of 1. With no jobs, no thread
  // starts and work() returns at once.
  const std::size_t threads =
      std::min<std::size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxBuildThreads});
  std::vector<std::thread> pool;
  for (std::size_t i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  // Only noted in the loop and acted on after it, so that every built tile is first handed to the
  // mesh or freed; returning from inside would leak the rest.
  bool overflow = false;
  for (Job& j : jobs) {
    overflow |= j.result == Impl::TileResult::Overflow;
    if (j.result != Impl::TileResult::Built) continue;
    // With DT_TILE_FREE_DATA the mesh owns the data once the call succeeds; if it fails, ownership
    // stays here.
    if (dtStatusFailed(m.mesh->addTile(j.data, j.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(j.data);
      continue;
    }
    ++m.tiles;
  }
  if (overflow) return fail("a tile holds more polygons than the mesh can name; use larger cells or fewer tiles");
  if (m.tiles == 0) return fail("nothing inside the bounds is walkable");

  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.mesh, kMaxNodes))) return fail("the path queries could not be set up");
  m.filter.setIncludeFlags(kWalkFlag);
  m.filter.setExcludeFlags(0);
  return nav;
}

// Finds the nearest walkable point within a box of the given half sizes around `point`. `out` is
// written only on success.
bool NavMesh::samplePosition(Vec3 point, Vec3 halfExtents, Vec3& out) const {
  const float p[3] = {point.x, point.y, point.z};
  const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when the box holds no polygon, so the reference has to be checked
  // too.
  if (dtStatusFailed(impl_->query->findNearestPoly(p, e, &impl_->filter, &ref, nearest)) || !ref) return false;
  out = {nearest[0], nearest[1], nearest[2]};
  return true;
}

bool NavMesh::calculatePath(Vec3 from, Vec3 to, NavPath& path) const {
  return calculatePath(from, to, queryExtents(), path);
}

// True only for a path that reaches the goal. When the goal cannot be reached, the result is false
// but `path` still holds the way to the nearest polygon found, marked Partial; callers that accept
// this must look at the status. Invalid means no corners at all.
bool NavMesh::calculatePath(Vec3 from, Vec3 to, Vec3 searchExtents, NavPath& path) const {
  Impl& m = *impl_;
  path.corners.clear();
  path.status = NavPathStatus::Invalid;
  const float e[3] = {searchExtents.x, searchExtents.y, searchExtents.z};
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  // The references start at zero and stay so if a search fails or finds nothing, which is why the
  // calls below need no status check.
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  m.query->findNearestPoly(a, e, &m.filter, &startRef, start);
  m.query->findNearestPoly(b, e, &m.filter, &endRef, end);
  if (!startRef || !endRef) return false;
  int count = 0;
  m.query->findPath(startRef, endRef, start, end, &m.filter, m.polys.data(), &count, kMaxPathPolys);
  if (count == 0) return false;
  // findPath ends at the polygon closest to the goal when it cannot get there, so the last polygon
  // tells whether the path is complete.
  const bool complete = m.polys[static_cast<std::size_t>(count - 1)] == endRef;
  // Moves the end point onto the last polygon reached, since the corridor does not contain the
  // original one.
  if (!complete) m.query->closestPointOnPoly(m.polys[static_cast<std::size_t>(count - 1)], end, end, nullptr);
  int corners = 0;
  // Pulls the corridor of polygons tight into a line that bends only at corners, start and end
  // included.
  m.query->findStraightPath(start, end, m.polys.data(), count, m.corners.data(), nullptr, nullptr, &corners,
                            kMaxCorners);
  for (int i = 0; i < corners; ++i)
    path.corners.push_back({m.corners[static_cast<std::size_t>(i * 3)], m.corners[static_cast<std::size_t>(i * 3 + 1)],
                            m.corners[static_cast<std::size_t>(i * 3 + 2)]});
  path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
  return complete;
}

int NavMesh::polygonCount() const {
  int n = 0;
  const dtNavMesh& mesh = *impl_->mesh;
  // Covers all slots, whose number was rounded up to a power of two; a slot without a tile has no
  // header.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

// Gives the mesh surface as loose triangles, for example to draw it: each has three vertices of
// its own, so the indices simply count up from 0.
void NavMesh::triangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const {
  vertices.clear();
  indices.clear();
  const dtNavMesh& mesh = *impl_->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are links between two points and have no surface.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& pd = tile->detailMeshes[p];
      for (int j = 0; j < pd.triCount; ++j) {
        // Four bytes per triangle: three vertex numbers and one of edge flags, which is not needed
        // here.
        const unsigned char* t = &tile->detailTris[(pd.triBase + static_cast<unsigned>(j)) * 4];
        for (int k = 0; k < 3; ++k) {
          // Numbers below vertCount mean the polygon's own corners, higher ones the extra detail
          // vertices. In a polygon of 4 corners with vertBase 10, number 5 is detail vertex 10 + 5
          // - 4 = 11, whose floats start at 33.
          const float* v = t[k] < poly.vertCount ? &tile->verts[poly.verts[t[k]] * 3]
                                                  : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
          indices.push_back(static_cast<std::uint32_t>(vertices.size()));
          vertices.push_back({v[0], v[1], v[2]});
        }
      }
    }
  }
}

}  // namespace eng

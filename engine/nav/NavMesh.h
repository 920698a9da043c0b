#pragma once
// A built navigation mesh (Recast/Detour) with its queries: the nearest
// point on the mesh, and paths between two points. Built in tiles over the
// triangles of a NavGeometry inside some bounds; tiles with nothing
// walkable are left out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;

namespace eng {

// How the mesh is cut out of the geometry. Sizes are in world units, the
// slope in degrees. The cells are the grid the geometry is rasterised on: a
// smaller cell follows the geometry more closely and costs more.
struct NavBuildSettings {
  float agentRadius = 0.5f;   // how far the mesh keeps from walls
  float agentHeight = 2.0f;   // the clearance a walkable place needs above it
  float stepHeight = 0.4f;    // the highest ledge an agent steps up
  float maxSlope = 45.0f;     // the steepest walkable ground
  float cellSize = 0.5f;
  float cellHeight = 0.2f;
  int tileCells = 128;        // cells along a tile's side

  // Why these settings cannot build a mesh; empty when they can.
  std::string fault() const;
};

enum class NavPathStatus {
  Complete,  // reaches the end point
  Partial,   // ends where the mesh comes closest to an unreachable end point
  Invalid,   // no start or end on the mesh
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // start, the turns, end (on the mesh)
  float length() const;
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds the mesh of the geometry's triangles inside `bounds`; nullptr
  // when nothing there is walkable, with the reason in `why`.
  static std::shared_ptr<NavMesh> build(const NavGeometry& geometry, const NavBounds& bounds,
                                        const NavBuildSettings& settings, std::string* why = nullptr);

  // The path from `from` to `to`, each first moved to the nearest point of
  // the mesh within the search box (queryExtents() unless given). True when
  // the path is complete.
  bool calculatePath(Vec3 from, Vec3 to, NavPath& path) const;
  bool calculatePath(Vec3 from, Vec3 to, Vec3 searchExtents, NavPath& path) const;
  // The nearest point of the mesh within a box of the given half size around
  // `point`; false when there is none.
  bool samplePosition(Vec3 point, Vec3 halfExtents, Vec3& out) const;
  // Half size of the box points are looked up in: two agent radii across,
  // half the agent's height up and down.
  Vec3 queryExtents() const;

  // The most tiles one mesh can name; bounds cut into more build no mesh.
  static constexpr long long kMaxTiles = 1 << 14;
  // The tiles bounds of this extent (x and z across) are cut into.
  static long long tilesFor(Vec3 extent, const NavBuildSettings& settings);

  const NavBuildSettings& settings() const;
  const NavBounds& bounds() const;
  int tileCount() const;
  int polygonCount() const;
  // The mesh's surface as triangles, for drawing it.
  void triangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const;

  // For the crowd of NavigationSystem.
  dtNavMesh* detourMesh() const;

  struct Impl;

 private:
  NavMesh();
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

#pragma once
// What a navigation mesh is built from, in the mesh's own space (y up):
// the solid static colliders of an engine (no trigger, no rigid body above
// them) and its walkable floor markers (NavMeshFloor), kept where they
// reach into a box.
//
// Two layouts map the world onto that space. Ground: the world as it is,
// 3D colliders. Plane: a level laid out in the world's x-y plane and seen
// from -z, as the flat 2D layout is: the mesh's x, y, z are the world's x,
// -z, y; static 2D box colliders stand as walls (agentHeight tall, so
// nothing climbs them) and floor markers lie flat at the plane's ground.
//
// Upright shapes (boxes turned only about the vertical, capsules along
// their up axis, spheres) are solids: a footprint in the x-z plane, a
// bottom and a flat top, so that they are solid all through (an agent never
// finds floor inside an obstacle) and cheap to rasterise. Round shapes get
// an eight-sided footprint drawn around them (a little larger, never
// smaller). Everything else (turned boxes, lying capsules, triangle meshes)
// gives triangles.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

class BoxCollider2D;
class Collider;
class Engine;
class NavMeshFloor;

enum class NavLayout { Ground, Plane };

// World point to the mesh's space and back.
Vec3 toNavSpace(NavLayout layout, Vec3 world);
Vec3 fromNavSpace(NavLayout layout, Vec3 nav);

struct NavBounds {
  Vec3 min, max;
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

// An upright solid: a convex footprint (x, z, counter-clockwise seen from
// above) from `bottom` up to a flat, walkable `top`.
struct NavSolid {
  std::vector<Vec2> footprint;  // x, z
  float bottom = 0, top = 0;
  Vec2 min, max;                // the footprint's bounds
  bool rectangle = false;       // the footprint is its bounds
};

struct NavGeometry {
  std::vector<float> vertices;     // x, y, z per vertex
  std::vector<int> triangles;      // three vertex indices per triangle
  std::vector<NavSolid> solids;
  std::size_t triangleCount() const { return triangles.size() / 3; }
  bool empty() const { return triangles.empty() && solids.empty(); }

  // Adds the shape of one collider or floor marker (whatever its bounds).
  void addCollider(const Collider& c);
  void addFloor(const NavMeshFloor& f, NavLayout layout);
  // A static 2D box as a wall of the plane layout, `height` tall.
  void addWall2D(const BoxCollider2D& c, float height);
  // Adds everything of the engine's level geometry for the layout whose
  // shape reaches into `bounds` (in the mesh's space), keeping only the
  // triangles and solids that do.
  void addLevelGeometry(const Engine& engine, NavLayout layout, const NavBounds& bounds, float wallHeight);
};

// Whether a collider is level geometry: enabled, active, solid, static.
bool isStaticSolid(const Collider& c);

}  // namespace eng

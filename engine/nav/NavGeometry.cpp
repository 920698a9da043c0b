/*
 * Collects level geometry for building a navigation mesh, as plain triangles or as upright solids
 * made of a footprint polygon with a bottom and a top. addLevelGeometry() walks the engine's
 * objects, hands floors, colliders or 2D walls to the matching add method, and then drops what it
 * added outside the bounds. Upright boxes and capsules, and spheres, become solids; tilted shapes
 * and meshes go through Builder as triangles. In the layout other than Ground, the world's x-y
 * plane is turned to lie flat, with -z as up.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshFloor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

constexpr int kPrismSides = 8;
constexpr float kPi = 3.14159265f;

// Appends one shape at a time, with corner numbers counted from the shape's first vertex. begin()
// must run before the shape's vertices are added: with 24 floats stored, base is 8 and tri(0, 1,
// 2) writes 8, 9, 10.
struct Builder {
  NavGeometry& g;
  Mat4 toWorld;
  int base = 0;
  void begin() { base = static_cast<int>(g.vertices.size() / 3); }
  void vertex(Vec3 local) {
    const Vec3 w = toWorld.transformPoint(local);
    g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
  }
  void tri(int a, int b, int c) { g.triangles.insert(g.triangles.end(), {base + a, base + b, base + c}); }
  // The corners must go round the face in order; the split along a-c then gives both triangles the
  // same winding as the quad.
  void quad(int a, int b, int c, int d) {
    tri(a, b, c);
    tri(a, c, d);
  }
};

// A box of half size h around c, in the collider's own axes. Faces wind
// counter-clockwise seen from outside (Recast takes up-facing tops as floor).
void addBox(Builder& b, Vec3 c, Vec3 h) {
  b.begin();
  // The bits of i choose the sides: 1 for +x, 2 for +y, 4 for +z. Corner 6 is 4 + 2, so it lies at
  // -x, +y, +z. The face lists below depend on this numbering.
  for (int i = 0; i < 8; ++i)
    b.vertex({c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z)});
  b.quad(2, 6, 7, 3);  // top (+y)
  b.quad(0, 1, 5, 4);  // bottom
  b.quad(0, 4, 6, 2);  // -x
  b.quad(1, 3, 7, 5);  // +x
  b.quad(0, 2, 3, 1);  // -z
  b.quad(4, 5, 7, 6);  // +z
}

// A prism of kPrismSides sides around an axis (0 x, 1 y, 2 z) through c,
// its polygon drawn around a circle of radius r, reaching halfLength either way.
void addPrism(Builder& b, Vec3 c, int axis, float r, float halfLength) {
  // Pushes the corners out so that the flat sides touch the circle and the prism encloses the
  // round shape. For r = 1 and 8 sides, R is 1 / cos(22.5°), about 1.082.
  const float R = r / std::cos(kPi / kPrismSides);
  auto at = [&](float u, float v, float w) {
    // u, v across the axis, w along it
    Vec3 p = c;
    if (axis == 0) p += {w, u, v};
    if (axis == 1) p += {u, w, v};
    if (axis == 2) p += {u, v, w};
    return p;
  };
  b.begin();
  for (int end = 0; end < 2; ++end)
    for (int i = 0; i < kPrismSides; ++i) {
      // The half step puts the first corner at 22.5°, so flat sides, not corners, face along the
      // axes.
      const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / kPrismSides;
      // Corners 0 to 7 form the low end and 8 to 15 the high end, which is why n + i below is the
      // corner opposite i.
      b.vertex(at(R * std::cos(a), R * std::sin(a), end ? halfLength : -halfLength));
    }
  const int n = kPrismSides;
  // Every face is wound counter-clockwise seen from outside, so that the
  // faces looking up are the walkable ones. Across-along order (u, w, v) for
  // the y axis is an odd permutation of (u, v, w), which turns the winding.
  const bool flip = axis == 1;
  // Each end is a fan from its first corner, 6 triangles for 8 sides; the two ends wind opposite
  // ways because they face apart.
  for (int i = 1; i + 1 < n; ++i) {
    if (flip) {
      b.tri(n, n + i + 1, n + i);
      b.tri(0, i, i + 1);
    } else {
      b.tri(n, n + i, n + i + 1);
      b.tri(0, i + 1, i);
    }
  }
  for (int i = 0; i < n; ++i) {
    // Wraps round, so the last side joins corner 7 to corner 0.
    const int j = (i + 1) % n;
    if (flip)
      b.quad(i, n + i, n + j, j);
    else
      b.quad(i, j, n + j, n + i);
  }
}

// The solid of an upright prism: kPrismSides corners round a world point.
NavSolid roundSolid(Vec3 centre, float radius, float bottom, float top) {
  NavSolid s;
  const float R = radius / std::cos(kPi / kPrismSides);
  for (int i = 0; i < kPrismSides; ++i) {
    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / kPrismSides;
    // The footprint's second coordinate holds z, as it does for the other solids in the Ground
    // layout.
    s.footprint.push_back({centre.x + R * std::cos(a), centre.z + R * std::sin(a)});
  }
  s.bottom = bottom;
  s.top = top;
  return s;
}

// Must run once the footprint is complete: it derives the extents that solidInside() reads and the
// rectangle flag.
void finishSolid(NavSolid& s) {
  s.min = {1e30f, 1e30f};
  s.max = {-1e30f, -1e30f};
  for (Vec2 p : s.footprint) {
    s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y)};
    s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y)};
  }
  constexpr float eps = 1e-3f;
  auto onCorner = [&](Vec2 p) {
    return (std::fabs(p.x - s.min.x) < eps || std::fabs(p.x - s.max.x) < eps) &&
           (std::fabs(p.y - s.min.y) < eps || std::fabs(p.y - s.max.y) < eps);
  };
  // True when four corners all sit on corners of the extents. A square turned by 90° passes; one
  // turned by 45° has its corners at the middle of the extents' sides and fails.
  s.rectangle = s.footprint.size() == 4 && std::all_of(s.footprint.begin(), s.footprint.end(), onCorner);
}

// A box (centre k, half size h in the object's axes): a solid when the
// object stands upright, else its triangles.
void addBoxShape(NavGeometry& g, Builder& b, const Mat4& m, Vec3 k, Vec3 h, bool upright) {
  // A tilted box has no level top and its outline changes with height, so one footprint with a
  // bottom and a top cannot describe it.
  if (!upright) {
    addBox(b, k, h);
    return;
  }
  NavSolid s;
  // The corners go round the base in order, so the footprint is a proper outline and does not
  // cross itself.
  for (Vec3 corner : {Vec3{-h.x, -h.y, -h.z}, Vec3{h.x, -h.y, -h.z}, Vec3{h.x, -h.y, h.z}, Vec3{-h.x, -h.y, h.z}}) {
    const Vec3 w = m.transformPoint(k + corner);
    s.footprint.push_back({w.x, w.z});
  }
  s.bottom = m.transformPoint(k - Vec3{0, h.y, 0}).y;
  s.top = m.transformPoint(k + Vec3{0, h.y, 0}).y;
  finishSolid(s);
  g.solids.push_back(std::move(s));
}

// A box of the x-y plane (the corners k +- h in x and y of the object's
// axes) as a solid of the mesh's space from `bottom` to `top`.
void addPlaneBox(NavGeometry& g, const Mat4& m, Vec3 k, Vec2 h, float bottom, float top) {
  NavSolid s;
  for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
    const Vec3 w = m.transformPoint(k + Vec3{c.x, c.y, 0});
    // World y goes into the second coordinate because it becomes z in the mesh's space, as in
    // toNavSpace().
    s.footprint.push_back({w.x, w.y});
  }
  s.bottom = bottom;
  s.top = top;
  finishSolid(s);
  g.solids.push_back(std::move(s));
}

bool solidInside(const NavSolid& s, const NavBounds& b) {
  // Touching the bounds counts as inside. The footprint's y is compared with the bounds' z.
  return s.max.x >= b.min.x && s.min.x <= b.max.x && s.top >= b.min.y && s.bottom <= b.max.y && s.max.y >= b.min.z &&
         s.min.y <= b.max.z;
}

// Compares the triangle's bounding box with the bounds, so a slanted triangle that passes just
// outside a corner may still be kept.
bool triangleInside(const NavGeometry& g, int t, const NavBounds& bounds) {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (int k = 0; k < 3; ++k) {
    const float* v = &g.vertices[static_cast<std::size_t>(g.triangles[static_cast<std::size_t>(t * 3 + k)]) * 3];
    lo = {std::min(lo.x, v[0]), std::min(lo.y, v[1]), std::min(lo.z, v[2])};
    hi = {std::max(hi.x, v[0]), std::max(hi.y, v[1]), std::max(hi.z, v[2])};
  }
  return hi.x >= bounds.min.x && lo.x <= bounds.max.x && hi.y >= bounds.min.y && lo.y <= bounds.max.y &&
         hi.z >= bounds.min.z && lo.z <= bounds.max.z;
}

}  // namespace

bool isStaticSolid(const Collider& c) {
  return c.alive() && c.enabled() && !c.isTrigger && c.sceneObject().activeInHierarchy() && !c.attachedRigidbody();
}

void NavGeometry::addCollider(const Collider& c) {
  const Transform& t = c.transform();
  const Mat4 m = t.localToWorld();
  Builder b{*this, m};
  // Turning about y keeps an object upright; leaning by more than about 0.8° does not. An object
  // turned upside down gives -1 and is treated as tilted.
  const bool upright = (t.rotation() * Vec3::up()).y > 0.9999f;
  const Vec3 scale = t.lossyScale();
  const Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    if (!box->sizeFault(scale).empty()) return;
    addBoxShape(*this, b, m, box->center, box->size * 0.5f, upright);
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    if (!sphere->sizeFault(scale).empty()) return;
    // The largest scale counts on all axes: radius 0.5 under scale (1, 2, 3) gives 1.5. Rotation
    // does not matter to a sphere, so it is not tested for being upright.
    const float r = sphere->radius * std::max({a.x, a.y, a.z});
    const Vec3 w = m.transformPoint(sphere->center);
    NavSolid s = roundSolid(w, r, w.y - r, w.y + r);
    finishSolid(s);
    solids.push_back(std::move(s));
  } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    if (!cap->sizeFault(scale).empty()) return;
    // A height below twice the radius counts as a ball: height 1 and radius 0.6 give a half length
    // of 0.6. These are local sizes, since Builder applies the object's scale.
    const float half = std::max(cap->height, 2 * cap->radius) * 0.5f;
    if (!upright || cap->direction != CapsuleDirection::Y) {
      addPrism(b, cap->center, static_cast<int>(cap->direction), cap->radius, half);
      return;
    }
    const Vec3 w = m.transformPoint(cap->center);
    const float halfWorld = cap->scaledHeight(scale) * 0.5f;
    // The solid has flat ends at the full height of the capsule, so its rounded caps are filled
    // out to the radius.
    NavSolid s = roundSolid(w, cap->scaledRadius(scale), w.y - std::max(halfWorld, cap->scaledRadius(scale)),
                            w.y + std::max(halfWorld, cap->scaledRadius(scale)));
    finishSolid(s);
    solids.push_back(std::move(s));
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    if (!mesh->sizeFault(scale).empty()) return;
    b.begin();
    for (Vec3 v : mesh->vertices) b.vertex(v);
    // Indices left over after the last full triple are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3)
      b.tri(static_cast<int>(mesh->triangles[i]), static_cast<int>(mesh->triangles[i + 1]),
            static_cast<int>(mesh->triangles[i + 2]));
  }
}

// Outside the Ground layout, world (1, 2, -3) becomes (1, 3, 2), and fromNavSpace() turns that
// back into (1, 2, -3). The two must remain exact inverses.
Vec3 toNavSpace(NavLayout layout, Vec3 w) { return layout == NavLayout::Ground ? w : Vec3{w.x, -w.z, w.y}; }
Vec3 fromNavSpace(NavLayout layout, Vec3 n) { return layout == NavLayout::Ground ? n : Vec3{n.x, n.z, -n.y}; }

void NavGeometry::addFloor(const NavMeshFloor& f, NavLayout layout) {
  const Transform& t = f.transform();
  const Mat4 m = t.localToWorld();
  const Vec3 h = f.size * 0.5f;
  // Written as a negated test so that a NaN size is refused along with zero and negative ones.
  if (!(h.x > 0 && h.y > 0 && h.z > 0)) return;
  if (layout == NavLayout::Ground) {
    Builder b{*this, m};
    addBoxShape(*this, b, m, f.center, h, (t.rotation() * Vec3::up()).y > 0.9999f);
    return;
  }
  // Flat in the plane: turned about z only; its face towards -z is the ground.
  if (std::fabs((t.rotation() * Vec3::forward()).z) < 0.9999f) return;
  // The object may face either way along z, so the two ends are sorted. Negating them swaps their
  // order: a floor from z 0.5 to 1.5 gets bottom -1.5 and top -0.5.
  const float z0 = m.transformPoint(f.center - Vec3{0, 0, h.z}).z, z1 = m.transformPoint(f.center + Vec3{0, 0, h.z}).z;
  addPlaneBox(*this, m, f.center, {h.x, h.y}, -std::max(z0, z1), -std::min(z0, z1));
}

void NavGeometry::addWall2D(const BoxCollider2D& c, float height) {
  const Transform& t = c.transform();
  if (!c.sizeFault(t.lossyScale()).empty()) return;
  // Depth in the scene is ignored; the wall reaches equally far to both sides of height 0, so a
  // height of 2 spans -2 to 2.
  addPlaneBox(*this, t.localToWorld(), {c.offset.x, c.offset.y, 0}, c.size * 0.5f, -height, height);
}

void NavGeometry::addLevelGeometry(const Engine& engine, NavLayout layout, const NavBounds& bounds, float wallHeight) {
  // Marks where this call's additions begin, so geometry that was there before is not trimmed by
  // the bounds.
  const std::size_t firstTriangle = triangleCount();
  const std::size_t firstSolid = solids.size();
  for (auto& o : engine.objects()) {
    if (o->destroyRequested() || !o->alive() || !o->activeInHierarchy()) continue;
    for (auto& comp : o->components()) {
      if (auto* f = dynamic_cast<const NavMeshFloor*>(comp.get())) {
        addFloor(*f, layout);
      } else if (layout == NavLayout::Ground) {
        if (auto* c = dynamic_cast<const Collider*>(comp.get()); c && isStaticSolid(*c)) addCollider(*c);
      } else if (auto* w = dynamic_cast<const BoxCollider2D*>(comp.get())) {
        // A wall with a Rigidbody2D on its object or on a parent is left out, as are triggers. Box
        // colliders are the only 2D shape taken up here.
        if (!w->isTrigger && !o->getComponentInParent<Rigidbody2D>()) addWall2D(*w, wallHeight);
      }
    }
  }
  // Keep what reaches into the bounds.
  std::vector<int> kept(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(firstTriangle * 3));
  // Only index triples are dropped. The vertices stay, because removing them would shift the
  // numbers that the kept triangles use.
  for (std::size_t t = firstTriangle; t < triangleCount(); ++t)
    if (triangleInside(*this, static_cast<int>(t), bounds))
      kept.insert(kept.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t * 3),
                  triangles.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
  triangles.swap(kept);
  auto gone = std::remove_if(solids.begin() + static_cast<std::ptrdiff_t>(firstSolid), solids.end(),
                             [&](const NavSolid& s) { return !solidInside(s, bounds); });
  solids.erase(gone, solids.end());
}

}  // namespace eng

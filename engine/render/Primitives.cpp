/*
 * Builds the greybox meshes from vertices and indices gathered in a Builder. Curved shapes are
 * described as rows of rings that revolve joins into a surface, flat caps come from disc, and box,
 * plane and cone sides are laid out directly. The make functions end in finish, which passes the
 * lists through the checks of Mesh::create. primitiveMesh calls them with default sizes and caches
 * the results under a lock.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> i;
  std::uint32_t add(Vec3 p, Vec3 n) {
    v.push_back({p, n});
    return static_cast<std::uint32_t>(v.size() - 1);
  }
  void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
  // a b c d around the quad, wound outwards: triangles (a b c) and (a c d).
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    tri(a, b, c);
    tri(a, c, d);
  }
};

// Rows of rings from the top down, joined into a closed surface of
// revolution. Rows of radius zero are poles: their degenerate triangles are left out.
struct Row {
  float y;       // height of the ring
  float radius;  // its radius
  float ny;      // normal: (cos * nr, ny, sin * nr)
  float nr;
};

// Adds segments + 1 vertices per row, so with 24 segments the vertex below index 30 is 55. Rows
// must run from top to bottom, or the triangles face inwards.
void revolve(Builder& b, const std::vector<Row>& rows, int segments) {
  const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
  const std::uint32_t base = static_cast<std::uint32_t>(b.v.size());
  for (const Row& r : rows)
    for (int k = 0; k <= segments; ++k) {
      // The last column wraps to angle 0 rather than 2 pi, so both sides of the seam get exactly
      // the same positions.
      float t = 2 * kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
      float c = std::cos(t), s = std::sin(t);
      b.add({c * r.radius, r.y, s * r.radius}, Vec3{c * r.nr, r.ny, s * r.nr}.normalized());
    }
  for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
    bool upperPole = rows[row].radius == 0;
    bool lowerPole = rows[row + 1].radius == 0;
    for (std::uint32_t k = 0; k < stride - 1; ++k) {
      std::uint32_t up0 = base + static_cast<std::uint32_t>(row) * stride + k, up1 = up0 + 1;
      std::uint32_t lo0 = up0 + stride, lo1 = lo0 + 1;
      // One quad of the band, less the triangle whose two corners would coincide at a pole. With
      // 24 segments a band touching one pole thus has 24 triangles, a band between two rings 48.
      if (!upperPole) b.tri(lo0, up0, up1);
      if (!lowerPole) b.tri(lo0, up1, lo1);
    }
  }
}

// A flat disc at height y facing up (+y) or down.
void disc(Builder& b, float y, float radius, bool up, int segments) {
  Vec3 n{0, up ? 1.0f : -1.0f, 0};
  std::uint32_t centre = b.add({0, y, 0}, n);
  std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
  for (int k = 0; k < segments; ++k) {
    float t = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    b.add({std::cos(t) * radius, y, std::sin(t) * radius}, n);
  }
  for (int k = 0; k < segments; ++k) {
    std::uint32_t a = first + static_cast<std::uint32_t>(k);
    // The last rim vertex joins back to the first: with 24 segments, k = 23 gives first + 0.
    std::uint32_t c = first + static_cast<std::uint32_t>((k + 1) % segments);
    // Angles grow from +x towards +z, and cross(z, x) is +y, so the upward disc takes the later
    // rim vertex first.
    if (up)
      b.tri(centre, c, a);
    else
      b.tri(centre, a, c);
  }
}

MeshHandle finish(const char* name, Builder& b) { return Mesh::create(name, std::move(b.v), std::move(b.i)); }

}  // namespace

const char* primitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cone: return "Cone";
  }
  return "?";
}

MeshHandle primitiveMesh(PrimitiveType type) {
  static std::mutex mutex;
  // Indexed by the enum value, so its size must match the number of PrimitiveType entries.
  static std::array<MeshHandle, 6> cache;
  // Held while the mesh is made; the make functions must not call primitiveMesh, as the mutex is
  // not recursive.
  std::lock_guard lock(mutex);
  MeshHandle& m = cache[static_cast<std::size_t>(type)];
  if (!m) {
    switch (type) {
      case PrimitiveType::Box: m = makeBox(); break;
      case PrimitiveType::Plane: m = makePlane(); break;
      case PrimitiveType::Cylinder: m = makeCylinder(); break;
      case PrimitiveType::Sphere: m = makeSphere(); break;
      case PrimitiveType::Capsule: m = makeCapsule(); break;
      case PrimitiveType::Cone: m = makeCone(); break;
    }
  }
  return m;
}

MeshHandle makeBox(Vec3 size) {
  Builder b;
  // Each face: outward normal n and two edge directions u, v with cross(u, v) = n.
  const std::array<std::array<Vec3, 3>, 6> faces{{
      {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}},
      {Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0}},
      {Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}},
      {Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}},
      {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}},
      {Vec3{0, 0, -1}, Vec3{0, 1, 0}, Vec3{1, 0, 0}},
  }};
  Vec3 h = size * 0.5f;
  for (const auto& f : faces) {
    Vec3 n = f[0], u = f[1], v = f[2];
    // n, u and v are unit axes, so the sum is a corner of the cube from -1 to 1; for the +x face
    // corner(-1, -1) is (1, -1, -1) before scaling by the half size.
    auto corner = [&](float su, float sv) { return scale(n + u * su + v * sv, h); };
    // Corners are not shared between faces, which keeps the normals flat: 24 vertices in all.
    std::uint32_t a = b.add(corner(-1, -1), n);
    std::uint32_t c1 = b.add(corner(1, -1), n);
    std::uint32_t c2 = b.add(corner(1, 1), n);
    std::uint32_t d = b.add(corner(-1, 1), n);
    b.quad(a, c1, c2, d);
  }
  return finish("Box", b);
}

MeshHandle makePlane(float size, int segments) {
  segments = std::max(1, segments);
  Builder b;
  const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
  for (int ix = 0; ix <= segments; ++ix)
    for (int iz = 0; iz <= segments; ++iz) {
      float x = size * (static_cast<float>(ix) / static_cast<float>(segments) - 0.5f);
      float z = size * (static_cast<float>(iz) / static_cast<float>(segments) - 0.5f);
      b.add({x, 0, z}, {0, 1, 0});
    }
  for (std::uint32_t ix = 0; ix < stride - 1; ++ix)
    for (std::uint32_t iz = 0; iz < stride - 1; ++iz) {
      // iz steps by 1 and ix by stride: with 10 segments, ix = 1 and iz = 0 give p = 11 and the
      // quad 11, 12, 23, 22.
      std::uint32_t p = ix * stride + iz;
      // +z then +x: cross(z, x) = +y.
      b.quad(p, p + 1, p + stride + 1, p + stride);
    }
  return finish("Plane", b);
}

MeshHandle makeCylinder(int segments) {
  segments = std::max(3, segments);
  Builder b;
  revolve(b, {{1, 0.5f, 0, 1}, {-1, 0.5f, 0, 1}}, segments);
  disc(b, 1, 0.5f, true, segments);
  disc(b, -1, 0.5f, false, segments);
  return finish("Cylinder", b);
}

namespace {
std::vector<Row> sphereRows(int rings, float upperOffset, float lowerOffset) {
  // Rings from the top pole to the bottom pole; a capsule splits the sphere at
  // the equator and moves the halves apart, doubling the equator row.
  std::vector<Row> rows;
  int half = rings / 2;
  for (int i = 0; i <= rings; ++i) {
    float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
    float s = std::sin(phi), c = std::cos(phi);
    // sin(kPi) is not exactly 0 in floats, and revolve finds poles by comparing the radius with 0.
    if (i == 0 || i == rings) s = 0;
    auto row = [&](float offset) { rows.push_back({c * 0.5f + offset, s * 0.5f, c, s}); };
    if (i < half) {
      row(upperOffset);
    } else if (i == half) {
      row(upperOffset);
      // The band between the two equator rows is the straight side of the capsule.
      if (upperOffset != lowerOffset) row(lowerOffset);
    } else {
      row(lowerOffset);
    }
  }
  return rows;
}
}  // namespace

MeshHandle makeSphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Builder b;
  revolve(b, sphereRows(rings, 0, 0), segments);
  return finish("Sphere", b);
}

MeshHandle makeCapsule(int segments, int rings) {
  segments = std::max(3, segments);
  // Rounds an odd count up, 15 to 16, so that a ring lies on the equator where the halves part.
  rings = std::max(2, rings + rings % 2);
  Builder b;
  revolve(b, sphereRows(rings, 0.5f, -0.5f), segments);
  return finish("Capsule", b);
}

MeshHandle makeCone(int segments) {
  segments = std::max(3, segments);
  Builder b;
  // Side normal in the (radial, y) plane: perpendicular to the slant from the
  // base rim (0.5, -0.5) to the apex (0, 0.5), that is (1, 0.5) normalised.
  const float nr = 1.0f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
  for (int k = 0; k < segments; ++k) {
    float t0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    float t1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
    float tm = (t0 + t1) * 0.5f;
    auto rim = [&](float t) {
      return b.add({std::cos(t) * 0.5f, -0.5f, std::sin(t) * 0.5f}, {std::cos(t) * nr, ny, std::sin(t) * nr});
    };
    std::uint32_t a = rim(t0);
    // Each segment has its own apex vertex, because one point cannot hold the normals of all
    // directions; tm is the middle of the segment.
    std::uint32_t apex = b.add({0, 0.5f, 0}, {std::cos(tm) * nr, ny, std::sin(tm) * nr});
    std::uint32_t c = rim(t1);
    b.tri(a, apex, c);
  }
  disc(b, -0.5f, 0.5f, false, segments);
  return finish("Cone", b);
}

}  // namespace eng

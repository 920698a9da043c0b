#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/render/Primitives.h"

namespace eng {
namespace {

struct PrimitiveCase {
  PrimitiveType type;
  std::size_t vertices;
  std::size_t triangles;
  Vec3 min, max;
};

// Counts follow from the default resolutions: 24 segments, 16 rings, a 10 x 10 plane.
const PrimitiveCase kCases[] = {
    {PrimitiveType::Box, 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Plane, 121, 200, {-5, 0, -5}, {5, 0, 5}},
    // side: 2 rows of 25; caps: 2 x (1 + 24)
    {PrimitiveType::Cylinder, 100, 96, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    // 17 rows of 25; 16 bands of 24 quads less the 2 x 24 pole triangles
    {PrimitiveType::Sphere, 425, 720, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    // the sphere's rows plus a doubled equator; one more band (the straight side)
    {PrimitiveType::Capsule, 450, 768, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    // 24 side triangles of 3 vertices; base 1 + 24
    {PrimitiveType::Cone, 97, 48, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, CountsBoundsNormalsAndWinding) {
  const PrimitiveCase& c = GetParam();
  MeshHandle m = primitiveMesh(c.type);
  SCOPED_TRACE(primitiveName(c.type));
  EXPECT_EQ(m->vertices().size(), c.vertices);
  EXPECT_EQ(m->triangleCount(), c.triangles);
  const float eps = 1e-4f;
  EXPECT_NEAR(m->bounds().min.x, c.min.x, eps);
  EXPECT_NEAR(m->bounds().min.y, c.min.y, eps);
  EXPECT_NEAR(m->bounds().min.z, c.min.z, eps);
  EXPECT_NEAR(m->bounds().max.x, c.max.x, eps);
  EXPECT_NEAR(m->bounds().max.y, c.max.y, eps);
  EXPECT_NEAR(m->bounds().max.z, c.max.z, eps);

  for (const Vertex& v : m->vertices()) {
    ASSERT_NEAR(v.normal.length(), 1.0f, 1e-4f);
    // Every shape but the plane is convex around the origin: normals point away from it.
    if (c.type == PrimitiveType::Plane)
      EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
    else
      EXPECT_GT(dot(v.normal, v.position), 0.0f);
  }
  // Triangles are wound outwards: cross(b - a, c - a) agrees with the normals.
  const auto& idx = m->indices();
  const auto& vs = m->vertices();
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    const Vertex &a = vs[idx[t]], &b = vs[idx[t + 1]], &d = vs[idx[t + 2]];
    Vec3 n = cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(n.length(), 1e-7f) << "degenerate triangle " << t / 3;
    ASSERT_GT(dot(n, a.normal + b.normal + d.normal), 0.0f) << "inward triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(primitiveName(info.param.type)); });

TEST(Primitives, SharedMeshIsMadeOnce) {
  EXPECT_EQ(primitiveMesh(PrimitiveType::Sphere), primitiveMesh(PrimitiveType::Sphere));
  EXPECT_NE(makeSphere(), makeSphere());
}

TEST(Primitives, ResolutionChangesCounts) {
  EXPECT_EQ(makeCylinder(8)->vertices().size(), 2u * 9 + 2 * 9);
  EXPECT_EQ(makePlane(4, 2)->triangleCount(), 8u);
  EXPECT_NEAR(makeBox({2, 4, 6})->bounds().max.z, 3.0f, 1e-6f);
  // Silly resolutions are raised to the least that still makes a solid.
  EXPECT_EQ(makeCone(1)->triangleCount(), 6u);
}

TEST(Mesh, RejectsBrokenIndexLists) {
  std::vector<Vertex> three(3);
  EXPECT_THROW(Mesh::create("a", three, {0, 1}), std::invalid_argument);
  EXPECT_THROW(Mesh::create("b", three, {0, 1, 3}), std::invalid_argument);
  EXPECT_NO_THROW(Mesh::create("c", three, {0, 1, 2}));
  EXPECT_TRUE(Mesh::create("d", {}, {})->bounds().empty());
}

}  // namespace
}  // namespace eng

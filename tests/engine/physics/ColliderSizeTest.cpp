// Colliders with sizes that make no shape are refused with a log line that
// names the kind and the object, and take no part; a refresh with a good
// size brings them in.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

namespace {
using namespace phystest;
using eng::Vec3;

// One collider that must be refused: add puts it on the given object, and kind is the type name
// the log line has to begin with.
struct SizeCase {
  const char* name;
  std::function<void(eng::SceneObject&)> add;
  const char* kind;
};

class BadSizes : public PhysicsTest, public testing::WithParamInterface<SizeCase> {};

// The object sits at z = 5, straight in the path of the ray cast along z at the end. A collider
// let in despite its size could therefore be hit, besides being counted by the world.
TEST_P(BadSizes, AreRefusedWithALogLineNamingTheObject) {
  eng::SceneObject& o = object("Crooked Crate", {0, 0, 5});
  GetParam().add(o);
  engine.runFrames(3);
  const std::string line = std::string(GetParam().kind) + " on 'Crooked Crate' refused";
  int lines = 0;
  // rfind with start position 0 matches at the very beginning of the line or not at all, so this
  // counts the lines that start with the expected text.
  for (const auto& l : log.lines()) lines += l.rfind(line, 0) == 0;
  EXPECT_EQ(lines, 1) << testing::PrintToString(log.lines());  // once, not every step
  EXPECT_EQ(world->colliderCount(), 0u);
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, 100));
}

// The NaN case is there because every ordered comparison with NaN is false: a test such as size <=
// 0 alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSizes,
    testing::Values(
        SizeCase{"ZeroBox", [](eng::SceneObject& o) { o.addComponent<eng::BoxCollider>(Vec3{}, Vec3{1, 0, 1}); },
                 "BoxCollider"},
        SizeCase{"NegativeBox", [](eng::SceneObject& o) { o.addComponent<eng::BoxCollider>(Vec3{}, Vec3{-1, 1, 1}); },
                 "BoxCollider"},
        SizeCase{"NaNBox", [](eng::SceneObject& o) { o.addComponent<eng::BoxCollider>(Vec3{}, Vec3{NAN, 1, 1}); },
                 "BoxCollider"},
        SizeCase{"FlattenedByScale",
                 [](eng::SceneObject& o) {
                   // The collider keeps its default size here; the object's y scale of 0 is what
                   // leaves the box without height, so the check must look at the scaled size.
                   o.transform().setLocalScale({1, 0, 1});
                   o.addComponent<eng::BoxCollider>();
                 },
                 "BoxCollider"},
        SizeCase{"ZeroSphere", [](eng::SceneObject& o) { o.addComponent<eng::SphereCollider>(Vec3{}, 0.0f); },
                 "SphereCollider"},
        SizeCase{"NegativeCapsule",
                 [](eng::SceneObject& o) { o.addComponent<eng::CapsuleCollider>(Vec3{}, -0.5f, 2.0f); },
                 "CapsuleCollider"},
        SizeCase{"ZeroHeightCapsule",
                 [](eng::SceneObject& o) { o.addComponent<eng::CapsuleCollider>(Vec3{}, 0.5f, 0.0f); },
                 "CapsuleCollider"},
        SizeCase{"EmptyMesh", [](eng::SceneObject& o) { o.addComponent<eng::MeshCollider>(); }, "MeshCollider"},
        SizeCase{"MeshIndexPastItsVertices",
                 [](eng::SceneObject& o) {
                   // With two vertices the valid indices are 0 and 1, so index 2 points past the
                   // end.
                   o.addComponent<eng::MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}},
                                                     std::vector<std::uint32_t>{0, 1, 2});
                 },
                 "MeshCollider"},
        SizeCase{"MeshOnARigidBody",
                 [](eng::SceneObject& o) {
                   // This triangle is valid by itself. What gets it refused is the non-kinematic
                   // body added to the same object below.
                   o.addComponent<eng::MeshCollider>(std::vector<Vec3>{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}},
                                                     std::vector<std::uint32_t>{0, 1, 2});
                   o.addComponent<eng::Rigidbody>().setUseGravity(false);
                 },
                 "MeshCollider"}),
    [](const testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, ARefusedColliderComesInOnceRefreshedWithAGoodSize) {
  eng::SceneObject& o = object("Crate", {0, 0, 5});
  auto& c = o.addComponent<eng::BoxCollider>(Vec3{}, Vec3{0, 1, 1});
  engine.runFrames(1);
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, 100));
  c.size = {1, 1, 1};
  // No frame runs between this call and the raycast, so the refresh itself has to put the collider
  // into the world rather than leave it for the next step.
  c.refresh();
  EXPECT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100));
}

// The ball lands at (0, 0) and the ray comes down at (2, 2), both on the diagonal from corner 0 to
// corner 2 that the two triangles share, so a gap along that seam would show. The ray passes well
// clear of the ball, so the hit at y = 0 is the mesh.
TEST_F(PhysicsTest, AStaticTriangleMeshIsSolidGround) {
  object("Ramp").addComponent<eng::MeshCollider>(
      std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  eng::Rigidbody& b = ball("Ball", {0, 2, 0});
  engine.runFrames(200);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  eng::RaycastHit hit;
  ASSERT_TRUE(world->raycast({2, 5, 2}, {0, -1, 0}, 10, &hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
}

// A refused mass leaves the last good one in place: after 5, 0 and -1 the body still has 5.
TEST_F(PhysicsTest, AMassThatIsNotPositiveIsRefused) {
  eng::Rigidbody& rb = ball("Heavy", {0, 0, 0});
  rb.setMass(5);
  rb.setMass(0);
  rb.setMass(-1);
  EXPECT_EQ(rb.mass(), 5);
  EXPECT_TRUE(log.contains("Rigidbody on 'Heavy': mass"));
}

}  // namespace

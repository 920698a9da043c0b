/*
 * Checks how scene renderers become draw work, first by calling RenderQueue::collect directly and
 * at the end through a RenderSystem driven by engine frames. Dynamic renderers give one matrix
 * each to a group for their mesh and material pair, while static ones are merged into one
 * world-space batch per material. The tests alter the scene, collect again and then read the
 * groups, batches and counts. The static revision shows whether a collect rebuilt the batches or
 * reused them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

class RenderQueueTest : public ::testing::Test {
 protected:
  Engine engine;
  RenderQueue queue;
  MaterialHandle red = Material::create({1, 0, 0, 1});
  MaterialHandle blue = Material::create({0, 0, 1, 1});

  // Makes a primitive, places it and then sets its static flag. It is not in the queue until the
  // next collect.
  SceneObject& add(PrimitiveType t, const MaterialHandle& m, Vec3 pos = {}, bool isStatic = false) {
    SceneObject& o = createPrimitive(engine, t, m);
    o.transform().setPosition(pos);
    o.setStatic(isStatic);
    return o;
  }
  // Each dynamic object has one matrix, so the sum over the groups is the number of dynamic
  // objects collected.
  std::size_t matrixCount() const {
    std::size_t n = 0;
    for (const auto& g : queue.groups()) n += g.matrices.size();
    return n;
  }
};

TEST_F(RenderQueueTest, GroupsDynamicRenderersByMeshAndMaterial) {
  // 30 objects over 4 distinct pairs; equal-looking materials made apart stay apart.
  for (int i = 0; i < 30; ++i) {
    // i % 2 picks the mesh and i % 3 the material, so all four pairs occur within the first four
    // objects: sphere blue, box red, sphere red, box blue.
    PrimitiveType t = i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere;
    add(t, i % 3 ? red : blue, {float(i), 0, 0});
  }
  queue.collect(engine);
  ASSERT_EQ(queue.groups().size(), 4u);
  EXPECT_EQ(matrixCount(), 30u);
  EXPECT_EQ(queue.dynamicCount(), 30);
  // Row 1, column 3 is the y translation, 0 for objects placed at (i, 0, 0).
  for (const auto& g : queue.groups())
    for (const Mat4& m : g.matrices) EXPECT_EQ(m.at(1, 3), 0.0f);

  // Same colour as red but a separate handle: grouping goes by the material's identity, so a fifth
  // group appears.
  add(PrimitiveType::Box, Material::create({1, 0, 0, 1}));
  queue.collect(engine);
  EXPECT_EQ(queue.groups().size(), 5u);
}

TEST_F(RenderQueueTest, SkipsWhatCannotBeSeenAndDropsEmptiedGroups) {
  SceneObject& a = add(PrimitiveType::Box, red);
  SceneObject& b = add(PrimitiveType::Box, blue);
  SceneObject& c = add(PrimitiveType::Box, blue);
  SceneObject& parent = engine.createObject("parent");
  SceneObject& child = add(PrimitiveType::Cone, red);
  child.transform().setParent(&parent.transform());
  queue.collect(engine);
  // Box with red, box with blue (shared by b and c), and cone with red.
  EXPECT_EQ(queue.groups().size(), 3u);

  // Three ways of not being drawn: a disabled renderer, no material, and an inactive parent whose
  // child is itself still active. Only a is left.
  b.getComponent<MeshRenderer>()->setEnabled(false);
  c.getComponent<MeshRenderer>()->setMaterial(nullptr);
  parent.setActive(false);
  queue.collect(engine);
  ASSERT_EQ(queue.groups().size(), 1u);
  EXPECT_EQ(queue.groups()[0].material, red);

  engine.destroyImmediate(&a);
  queue.collect(engine);
  EXPECT_TRUE(queue.groups().empty());
}

TEST_F(RenderQueueTest, StaticBatchesAreBuiltOncePerChangeOfTheStaticSet) {
  for (int i = 0; i < 10; ++i) add(PrimitiveType::Box, i < 6 ? red : blue, {float(i) * 2, 1, 0}, true);
  add(PrimitiveType::Sphere, red);  // dynamic
  queue.collect(engine);
  // Taken after the first collect has built the batches; later revisions are measured against it.
  const auto first = queue.staticRevision();
  ASSERT_EQ(queue.staticBatches().size(), 2u);  // one per material
  EXPECT_EQ(queue.staticBatches()[0].objectCount, 6);
  // Batches hold real copies of the geometry, not instances: 6 red boxes of 24 vertices each.
  EXPECT_EQ(queue.staticBatches()[0].vertices.size(), 6u * 24);
  EXPECT_EQ(queue.staticCount(), 10);
  EXPECT_EQ(queue.dynamicCount(), 1);

  // Nothing static changed: no rebuild, whatever the dynamic objects do.
  queue.collect(engine);
  SceneObject& mover = add(PrimitiveType::Sphere, blue);
  mover.transform().setPosition({5, 5, 5});
  queue.collect(engine);
  engine.destroyImmediate(&mover);
  queue.collect(engine);
  EXPECT_EQ(queue.staticRevision(), first);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // Filled in by the first change and used by the later ones through capture by reference, so the
  // changes must run in the order listed.
  SceneObject* extra = nullptr;
  const Change changes[] = {
      {"a static object added", [&] { extra = &add(PrimitiveType::Cylinder, red, {}, true); }},
      {"one deactivated", [&] { extra->setActive(false); }},
      {"reactivated", [&] { extra->setActive(true); }},
      {"its material swapped", [&] { extra->getComponent<MeshRenderer>()->setMaterial(blue); }},
      {"its mesh swapped", [&] { extra->getComponent<MeshRenderer>()->setMesh(primitiveMesh(PrimitiveType::Box)); }},
      {"made dynamic", [&] { extra->setStatic(false); }},
      {"a forced rebuild", [&] { queue.invalidateStatic(); }},
  };
  auto revision = first;
  for (const Change& c : changes) {
    c.apply();
    queue.collect(engine);
    // Exactly one step per change; the second collect below must find nothing left to rebuild, or
    // batches would be remade every frame.
    EXPECT_EQ(queue.staticRevision(), revision + 1) << c.what;
    queue.collect(engine);
    EXPECT_EQ(queue.staticRevision(), revision + 1) << c.what << ", collected again";
    revision = queue.staticRevision();
  }
}

TEST_F(RenderQueueTest, StaticVerticesAreInWorldSpaceAndMirroringKeepsTheWinding) {
  SceneObject& box = add(PrimitiveType::Box, red, {10, 0, 0}, true);
  // Scaled after being made static but before the first collect, so the batch is built with it.
  // The negative x mirrors the box, which reverses its triangles unless the indices are reordered.
  box.transform().setLocalScale({-2, 1, 1});
  queue.collect(engine);
  ASSERT_EQ(queue.staticBatches().size(), 1u);
  const StaticBatch& b = queue.staticBatches()[0];
  Bounds bounds;
  for (const Vertex& v : b.vertices) bounds.add(v.position);
  // Half width 0.5 * 2 = 1 around x = 10 gives 9 to 11, which proves the positions are already in
  // world space.
  EXPECT_NEAR(bounds.min.x, 9, 1e-5f);
  EXPECT_NEAR(bounds.max.x, 11, 1e-5f);
  for (std::size_t t = 0; t < b.indices.size(); t += 3) {
    const Vertex &p = b.vertices[b.indices[t]], &q = b.vertices[b.indices[t + 1]], &r = b.vertices[b.indices[t + 2]];
    // Copied normals must be unit length again after the uneven scale, and the face direction must
    // agree with them.
    ASSERT_NEAR(p.normal.length(), 1, 1e-5f);
    ASSERT_GT(dot(cross(q.position - p.position, r.position - p.position), p.normal), 0) << "triangle " << t / 3;
  }
}

TEST_F(RenderQueueTest, HeadlessSystemCountsDrawCallsOfBothPaths) {
  // With false in its options the system still fills in its statistics, which is all this test
  // reads.
  auto& rs = engine.addSystem<RenderSystem>(RenderOptions{false});
  engine.createObject("cam").addComponent<Camera>();
  // i % 2 and i % 4 give four mesh and material pairs of 10 objects each. The 25 static cylinders
  // split into 20 red and 5 blue, so two batches.
  for (int i = 0; i < 40; ++i) add(i % 2 ? PrimitiveType::Box : PrimitiveType::Capsule, i % 4 < 2 ? red : blue);
  for (int i = 0; i < 25; ++i) add(PrimitiveType::Cylinder, i % 5 ? red : blue, {}, true);
  engine.runFrames(1);
  EXPECT_EQ(rs.stats().drawCalls, 4 + 2);  // pairs of moving renderers plus a batch per static material
  // Instances count objects drawn by either path: 40 moving + 25 static.
  EXPECT_EQ(rs.stats().instances, 65);
  EXPECT_EQ(rs.stats().instanceGroups, 4);
  EXPECT_EQ(rs.stats().staticBatches, 2);

  rs.setDrawPerObject(true);
  engine.runFrames(1);
  // Without grouping or batching, each of the 65 objects costs its own draw call.
  EXPECT_EQ(rs.stats().drawCalls, 65);
  EXPECT_EQ(rs.stats().instances, 65);

  // Two cameras draw everything twice.
  rs.setDrawPerObject(false);
  engine.createObject("cam2").addComponent<Camera>();
  engine.runFrames(1);
  // 2 cameras * (4 groups + 2 batches) = 12.
  EXPECT_EQ(rs.stats().drawCalls, 12);
  EXPECT_EQ(rs.stats().cameras, 2);
}

}  // namespace
}  // namespace eng

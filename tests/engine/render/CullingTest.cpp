// Frustum culling: which boxes a camera's frustum keeps, and what a camera
// draws of a queue: dynamic renderers one by one, static batches by chunks
// merged into ranges, in the order drawing without culling would use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

Bounds box(Vec3 center, Vec3 half) {
  Bounds b;
  b.add(center - half);
  b.add(center + half);
  return b;
}

// A camera at the origin looking along +z: 90 degrees up and down, aspect 2,
// near 1, far 100; an orthographic one of half height 5 over the same range.
TEST(Frustum, KeepsWhatTouchesTheViewAndDropsWhatLiesWhollyOutside) {
  Engine engine;
  Camera& cam = engine.createObject("cam").addComponent<Camera>();
  cam.fieldOfView = 90;
  cam.nearClipPlane = 1;
  cam.farClipPlane = 100;
  cam.setTargetSize(200, 100);
  const Frustum persp(cam.viewProjectionMatrix());
  cam.orthographic = true;
  cam.orthographicSize = 5;
  const Frustum ortho(cam.viewProjectionMatrix());

  struct Case {
    const char* what;
    Bounds b;
    bool perspective, orthographic;
  } cases[] = {
      {"ahead", box({0, 0, 10}, {1, 1, 1}), true, true},
      {"behind", box({0, 0, -10}, {1, 1, 1}), false, false},
      {"around the camera", box({0, 0, 0}, {3, 3, 3}), true, true},
      {"straddling the near plane", box({0, 0, 0.5f}, {0.1f, 0.1f, 0.6f}), true, true},
      {"wholly before the near plane", box({0, 0, 0.5f}, {0.1f, 0.1f, 0.4f}), false, false},
      {"beyond the far plane", box({0, 0, 150}, {1, 1, 1}), false, false},
      {"straddling the far plane", box({0, 0, 100}, {1, 1, 1}), true, true},
      // At depth 10 the view spans x in [-20, 20] and y in [-10, 10]; the
      // boxes reach depth 11, where it spans [-22, 22] and [-11, 11].
      {"just inside the right edge", box({20.5f, 0, 10}, {1, 1, 1}), true, false},
      {"just beyond the right edge", box({23.5f, 0, 10}, {1, 1, 1}), false, false},
      {"just beyond the top edge", box({0, 12.5f, 10}, {1, 1, 1}), false, false},
      {"beside the orthographic view only", box({12, 0, 10}, {1, 1, 1}), true, false},
      {"inside the orthographic half width", box({9.5f, 0, 50}, {1, 1, 1}), true, true},
      {"an empty box", Bounds{}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(persp.intersects(c.b), c.perspective) << c.what;
    EXPECT_EQ(ortho.intersects(c.b), c.orthographic) << c.what << " (orthographic)";
  }
  EXPECT_TRUE(Frustum().intersects(box({0, 0, -1e6f}, {1, 1, 1}))) << "the default frustum sees everything";
}

TEST(Frustum, BoxesFollowTheirPlacement) {
  const Bounds unit = box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  // Turned 45 degrees about y, doubled and moved: the box's corners reach
  // sqrt(2) in x and z, and 1 in y.
  const Bounds b = transformBounds(Mat4::trs({10, 0, 0}, Quat::euler(0, 45, 0), {2, 2, 2}), unit);
  EXPECT_NEAR(b.min.x, 10 - std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(b.max.z, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(b.max.y, 1, 1e-5f);
  EXPECT_TRUE(transformBounds(Mat4::trs({1, 2, 3}, Quat{}, {1, 1, 1}), Bounds{}).empty());
}

class CullingTest : public ::testing::Test {
 protected:
  Engine engine;
  RenderQueue queue;
  VisibleSet seen;
  MaterialHandle red = Material::create({1, 0, 0, 1});
  MaterialHandle blue = Material::create({0, 0, 1, 1});

  SceneObject& add(const MaterialHandle& m, Vec3 pos, bool isStatic) {
    SceneObject& o = createPrimitive(engine, PrimitiveType::Box, m);
    o.transform().setPosition(pos);
    o.setStatic(isStatic);
    return o;
  }
  // A camera at the origin looking along the direction given by a turn about y.
  Frustum view(float yaw) {
    SceneObject& o = engine.createObject("cam");
    o.transform().setEulerAngles({0, yaw, 0});
    Camera& c = o.addComponent<Camera>();
    c.setTargetSize(1000, 1000);
    c.fieldOfView = 60;
    return Frustum(c.viewProjectionMatrix());
  }
};

TEST_F(CullingTest, DynamicRenderersOutOfSightAreLeftOutOfTheirGroups) {
  add(red, {0, 0, 10}, false);
  add(blue, {0, 0, -10}, false);  // behind
  add(red, {1, 0, 20}, false);
  add(red, {0, 0, -20}, false);   // behind
  queue.collect(engine);
  queue.cull(view(0), false, seen);
  ASSERT_EQ(seen.groups.size(), 1u) << "the blue group has nothing in sight";
  EXPECT_EQ(seen.groups[0].group, 0u);
  EXPECT_EQ(seen.groups[0].count, 2u);
  ASSERT_EQ(seen.matrices.size(), 2u);
  EXPECT_EQ(seen.matrices[0].at(2, 3), 10) << "in attach order";
  EXPECT_EQ(seen.matrices[1].at(2, 3), 20);
  EXPECT_EQ(seen.drawn, 2);
  EXPECT_EQ(seen.culled, 2);

  queue.cull(view(180), false, seen);
  ASSERT_EQ(seen.groups.size(), 2u);
  EXPECT_EQ(seen.groups[0].group, 0u) << "groups keep the queue's order";
  EXPECT_EQ(seen.groups[1].group, 1u);
  EXPECT_EQ(seen.groups[0].count, 1u);
  EXPECT_EQ(seen.matrices[seen.groups[0].first].at(2, 3), -20);
}

// A street of static boxes along z, every 8 units from -200 to 200, red and
// blue in turn: each batch is cut into chunks, and a camera looking down the
// street draws one range of each batch's chunks ahead.
TEST_F(CullingTest, StaticChunksInSightAreDrawnAsOneRangePerBatch) {
  for (int i = -25; i <= 25; ++i) add(i % 2 ? red : blue, {0, 0, i * 8.0f}, true);
  queue.collect(engine);
  ASSERT_EQ(queue.staticBatches().size(), 2u);
  for (const StaticBatch& b : queue.staticBatches()) {
    ASSERT_GT(b.chunks.size(), 10u);
    std::uint32_t next = 0;
    int objects = 0;
    for (const StaticChunk& c : b.chunks) {
      EXPECT_EQ(c.firstIndex, next) << "chunks cover the index list in order";
      next += c.indexCount;
      objects += c.objectCount;
      EXPECT_LE(c.bounds.max.z - c.bounds.min.z, kStaticChunkSize + 1);
    }
    EXPECT_EQ(next, b.indices.size());
    EXPECT_EQ(objects, b.objectCount);
  }

  // 26 boxes lie at z >= 0 (the one at 0 reaches past the near plane);
  // looking across, only the chunk round the camera's feet is in sight.
  struct Case {
    const char* what;
    float yaw;
    int drawnAtLeast, drawnAtMost;
    std::size_t runs;
  } cases[] = {
      {"down the street", 0, 26, 30, 2},
      {"up the street", 180, 26, 30, 2},
      {"across it", 90, 1, 4, 1},
  };
  for (const Case& c : cases) {
    queue.cull(view(c.yaw), false, seen);
    EXPECT_GE(seen.drawn, c.drawnAtLeast) << c.what;
    EXPECT_LE(seen.drawn, c.drawnAtMost) << c.what;
    EXPECT_EQ(seen.drawn + seen.culled, 51) << c.what;
    ASSERT_EQ(seen.staticRuns.size(), c.runs) << c.what << ": one range per batch in sight";
    for (std::size_t i = 1; i < seen.staticRuns.size(); ++i)
      EXPECT_LT(seen.staticRuns[i - 1].batch, seen.staticRuns[i].batch) << "batches keep their order";
  }
  // Drawn one by one, the same objects are in sight.
  queue.cull(view(0), false, seen);
  const int byChunks = seen.drawn;
  queue.cull(view(0), true, seen);
  EXPECT_TRUE(seen.staticRuns.empty());
  EXPECT_GE(byChunks, seen.drawn) << "chunks keep at least every object in sight";
  EXPECT_EQ(seen.drawn, 26);
  std::size_t one = 0;
  for (const auto& g : seen.staticGroups) one += g.count;
  EXPECT_EQ(static_cast<int>(one), seen.drawn);
}

TEST_F(CullingTest, TheRenderSystemCountsOnlyWhatEachCameraDraws) {
  auto& rs = engine.addSystem<RenderSystem>(RenderOptions{false});
  engine.createObject("cam").addComponent<Camera>();
  for (int i = 0; i < 10; ++i) add(red, {0, 0, 10.0f + i}, false);
  for (int i = 0; i < 6; ++i) add(blue, {0, 0, -10.0f - i}, false);
  add(red, {0, 0, 5}, true);
  add(blue, {0, 0, -500}, true);
  engine.runFrames(1);
  EXPECT_EQ(rs.stats().instances, 11);
  EXPECT_EQ(rs.stats().culled, 7);
  EXPECT_EQ(rs.stats().drawCalls, 2) << "the red group and the red batch";
  EXPECT_EQ(rs.stats().instanceGroups, 1);
  EXPECT_EQ(rs.stats().staticBatches, 1);

  // A second camera looking the other way sees the rest.
  SceneObject& back = engine.createObject("back");
  back.transform().setEulerAngles({0, 180, 0});
  back.addComponent<Camera>().farClipPlane = 2000;
  engine.runFrames(1);
  EXPECT_EQ(rs.stats().instances, 11 + 7);
  EXPECT_EQ(rs.stats().culled, 7 + 11);
  EXPECT_EQ(rs.stats().cameras, 2);
}

}  // namespace
}  // namespace eng

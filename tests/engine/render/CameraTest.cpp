/*
 * Checks how cameras map between world, viewport and screen points in both projections, then which
 * camera is chosen as main and in what order cameras are listed. The mapping tests set projection,
 * target size and pose first, because the conversions depend on all three. Viewport points run
 * from (0, 0) at the bottom left to (1, 1) at the top right, with z as the distance along the
 * view; screen points are target pixels with the camera's rect applied. The selection tests query
 * right after each change, without running a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {

constexpr float kEps = 1e-4f;

class CameraTest : public ::testing::Test {
 protected:
  Engine engine;
  // Creates an object in the fixture's engine and tags it before the camera is attached. The
  // reference is valid for as long as the engine keeps that object.
  Camera& make(const char* name, const char* tag = "Untagged") {
    SceneObject& o = engine.createObject(name);
    o.setTag(tag);
    return o.addComponent<Camera>();
  }
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  Camera& cam = make("ortho");
  cam.orthographic = true;
  cam.orthographicSize = 4;
  cam.setTargetSize(1600, 800);  // aspect 2: half width 8
  cam.transform().setPosition({1, 2, -10});
  // With the centre at (1, 2), half width 8 and half height 4, x = 9 is (9 - 1) / 8 = 1, the right
  // edge, and y = 6 is (6 - 2) / 4 = 1, the top edge.
  struct Case {
    Vec3 world;
    float vx, vy;
  } cases[] = {
      {{1, 2, 0}, 0.5f, 0.5f}, {{1, 6, 5}, 0.5f, 1}, {{1, -2, 5}, 0.5f, 0}, {{9, 2, 5}, 1, 0.5f}, {{-7, 6, 5}, 0, 1},
  };
  for (const Case& c : cases) {
    Vec3 vp = cam.worldToViewportPoint(c.world);
    EXPECT_NEAR(vp.x, c.vx, kEps);
    EXPECT_NEAR(vp.y, c.vy, kEps);
    EXPECT_NEAR(vp.z, c.world.z + 10, kEps);  // distance along the view direction
  }
  // The projection alone maps the top of the view to clip-space y = 1.
  EXPECT_NEAR(cam.projectionMatrix().at(1, 1) * 4, 1, kEps);
}

TEST_F(CameraTest, PerspectiveEdgesFollowTheFieldOfView) {
  Camera& cam = make("persp");
  cam.fieldOfView = 90;
  cam.setTargetSize(1000, 500);
  // Turned to look along +x: the view's right is then -z.
  cam.transform().setEulerAngles({0, 90, 0});
  // The field of view is vertical: at depth 10 the half height is 10 * tan(45) = 10. The aspect of
  // 2 makes the half width 20, so z = -20 below is the right edge.
  Vec3 top = cam.worldToViewportPoint({10, 10, 0});
  EXPECT_NEAR(top.y, 1, kEps);
  EXPECT_NEAR(top.x, 0.5f, kEps);
  EXPECT_NEAR(top.z, 10, kEps);
  Vec3 right = cam.worldToViewportPoint({10, 0, -20});
  EXPECT_NEAR(right.x, 1, kEps);
}

TEST_F(CameraTest, ViewportAndScreenPointsRoundTrip) {
  Camera& cam = make("cam");
  cam.transform().setPosition({3, 4, 5});
  cam.transform().setEulerAngles({20, 40, 0});
  cam.setTargetSize(1280, 720);
  cam.rect = {0.5f, 0, 0.5f, 1};
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    for (Vec3 vp : {Vec3{0.5f, 0.5f, 10}, Vec3{0, 0, 2}, Vec3{1, 0.25f, 50}}) {
      Vec3 back = cam.worldToViewportPoint(cam.viewportToWorldPoint(vp));
      EXPECT_NEAR(back.x, vp.x, kEps);
      EXPECT_NEAR(back.y, vp.y, kEps);
      EXPECT_NEAR(back.z, vp.z, 1e-3f);
    }
    // The right half of the target: its left edge is at x = 640 pixels.
    Vec3 s = cam.worldToScreenPoint(cam.viewportToWorldPoint({0, 1, 7}));
    EXPECT_NEAR(s.x, 640, 1e-2f);
    EXPECT_NEAR(s.y, 720, 1e-2f);
    // The rect covers pixels 640 to 1280, so x = 960 is (960 - 640) / 640 = 0.5 of the viewport,
    // and y = 360 is half of 720.
    Vec3 w = cam.screenToWorldPoint({960, 360, 7});
    EXPECT_NEAR(distance(w, cam.viewportToWorldPoint({0.5f, 0.5f, 7})), 0, 1e-3f);
  }
}

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCameraElseTheFirstActive) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = make("a");
  Camera& b = make("b", "MainCamera");
  Camera& c = make("c", "MainCamera");
  EXPECT_EQ(Camera::main(), &b);
  // An inactive object and a disabled component each take a camera out of the choice, and the next
  // tagged one steps in before the untagged one.
  b.sceneObject().setActive(false);
  EXPECT_EQ(Camera::main(), &c);
  c.setEnabled(false);
  EXPECT_EQ(Camera::main(), &a);
  a.setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  b.sceneObject().setActive(true);
  EXPECT_EQ(Camera::main(), &b);
  engine.destroyImmediate(&b.sceneObject());
  EXPECT_EQ(Camera::main(), nullptr);

  // Cameras of another engine do not count.
  Engine other;
  SceneObject& o = other.createObject("o");
  o.setTag("MainCamera");
  o.addComponent<Camera>();
  // Here a and c are disabled and b is destroyed, so this engine has no camera to offer although
  // the other one does.
  EXPECT_EQ(Camera::main(engine), nullptr);
  EXPECT_NE(Camera::main(other), nullptr);
}

TEST_F(CameraTest, AllCamerasDrawInDepthOrderThenAttachOrder) {
  Camera& a = make("a");
  Camera& b = make("b");
  Camera& c = make("c");
  a.depth = 2;
  b.depth = -1;
  c.depth = 2;
  // a and c tie at depth 2 and keep the order in which they were attached; b at -1 comes first.
  auto all = Camera::allCameras(engine);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], &b);
  EXPECT_EQ(all[1], &a);
  EXPECT_EQ(all[2], &c);
}

}  // namespace
}  // namespace eng

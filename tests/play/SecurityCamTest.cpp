// The security camera's sweep: its two draws, its ends, the snap that
// removes the last step's overshoot, and the hand-over between the sweeps.
#include <cmath>

#include "PropsFixture.h"
#include "engine/core/Random.h"
#include "play/SecurityCamMovement.h"

namespace {
using playtest::Props;

// Local yaw in (-180, 180].
float yawOf(const eng::SceneObject& o) {
  float y = o.transform().localEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

class SecurityCam : public Props {
 protected:
  SecurityCamMovement& camera(int seed) {
    eng::random().setSeed(seed);
    eng::SceneObject& o = object("Security camera");
    o.transform().setLocalEulerAngles({20, 70, 10});  // tilt and roll are replaced
    return o.addComponent<SecurityCamMovement>();
  }
};

TEST_F(SecurityCam, DrawsSpeedThenHalfAngleAndStartsAtThePositiveEnd) {
  for (int seed : {1, 7, 12345}) {
    SecurityCamMovement& cam = camera(seed);
    eng::Random same(seed);
    const float speed = 10 * same.range(0.25f, 1.0f);
    const float half = same.range(15.0f, 90.0f);
    run();  // start, and the first step of the sweep
    EXPECT_FLOAT_EQ(cam.camRotateSpeed, speed) << seed;
    EXPECT_FLOAT_EQ(cam.camRotateY, half) << seed;
    EXPECT_GE(cam.camRotateSpeed, 2.5f);
    EXPECT_LE(cam.camRotateSpeed, 10.0f);
    const eng::Vec3 e = cam.transform().localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(yawOf(cam.sceneObject()), half - speed * kStep, 1e-3f) << seed;
  }
}

// Frame by frame: the yaw falls at the drawn speed to exactly -half, then
// rises to exactly +half, each sweep lasting 2 x half / speed seconds, and
// never leaves the sweep between the snaps by more than one frame's turn.
TEST_F(SecurityCam, SweepsBetweenTheExactEndsForEver) {
  SecurityCamMovement& cam = camera(3);
  run();
  const float half = cam.camRotateY, speed = cam.camRotateSpeed;
  const float sweepSeconds = 2 * half / speed;
  int snapsNegative = 0, snapsPositive = 0;
  double lastSnap = 0;
  const int frames = static_cast<int>(2.2 * 2 * sweepSeconds / kStep);
  for (int i = 0; i < frames; ++i) {
    run();
    const float y = yawOf(cam.sceneObject());
    EXPECT_LE(std::abs(y), half + speed * kStep + 1e-3f) << "frame " << i;
    // A snap: amountRotated starts again at one step.
    if (std::abs(cam.amountRotated - speed * kStep) < 1e-4f) {
      const double t = engine.time().time;
      if (lastSnap > 0) {
        EXPECT_NEAR(t - lastSnap, sweepSeconds, kStep * 1.5) << "frame " << i;
      }
      lastSnap = t;
      // The snap set the end angle; the new sweep has taken its first step from it.
      if (y < 0) {
        ++snapsNegative;
        EXPECT_NEAR(y, -half + speed * kStep, 1e-3f);
      } else {
        ++snapsPositive;
        EXPECT_NEAR(y, half - speed * kStep, 1e-3f);
      }
    }
  }
  EXPECT_GE(snapsNegative, 2);
  EXPECT_GE(snapsPositive, 1);
}

// A one-second frame at 10 degrees per second near the end: the yaw passes
// the end for that frame; the next frame's check snaps it to the end exactly.
TEST_F(SecurityCam, ALongFrameOvershootsThenSnapsExactly) {
  SecurityCamMovement& cam = camera(5);
  run();
  cam.camRotateSpeed = 10;
  const float half = cam.camRotateY;
  // Bring the sweep to 0.5 degrees before its end.
  cam.amountRotated = 2 * half - 0.5f;
  cam.transform().setLocalEulerAngles({0, -half + 0.5f, 0});
  engine.time().maximumDelta = 1;
  engine.frame(1.0f);
  EXPECT_NEAR(yawOf(cam.sceneObject()), -half - 9.5f, 1e-3f);
  engine.frame(kStep);
  // Snapped to -half, then the positive sweep's first step.
  EXPECT_NEAR(yawOf(cam.sceneObject()), -half + 10 * kStep, 1e-3f);
  EXPECT_NEAR(cam.amountRotated, 10 * kStep, 1e-4f);
}

TEST_F(SecurityCam, ADeactivatedCameraStopsAndStaysStoppedWhenReactivated) {
  SecurityCamMovement& cam = camera(9);
  run(10);
  cam.sceneObject().setActive(false);
  cam.sceneObject().setActive(true);
  const float y = yawOf(cam.sceneObject());
  run(20);
  EXPECT_FLOAT_EQ(yawOf(cam.sceneObject()), y);
}

}  // namespace

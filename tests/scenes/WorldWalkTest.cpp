// The explorable world played headless as a player would walk it: from the
// start-up scene into the village, through the mansion's door and back out,
// down the road to the pyramid and back; and through the mansion's stair to
// the temple, where the lever wakes the statue, and home. The player is
// steered by a scripted gamepad stick toward each point of a route, through
// the real character motor, physics, follow camera and doors; each arrival
// is checked against where the manager must put the player. The walker is
// the game's own player: the run's soldier with its shooter controller, whose
// gun fires in the world too, at nothing that can be harmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/anim/Animator.h"
#include "engine/math/Quat.h"
#include "engine/menu/PauseMenu.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/ui/UiFrame.h"
#include "play/CharacterController.h"
#include "play/Door_SceneChange.h"
#include "play/GameManager.h"
#include "play/LeverLogic.h"
#include "play/UseButton.h"

namespace {
using eng::Quat;
using eng::Vec3;

struct WorldWalk : gametest::GameFixture {
  WorldWalk() {
    engine.addSystem<eng::PhysicsWorld>();
    input.setScreenSize({1280, 720});
    content::registerGameScenes(engine, {});
  }

  int scene() { return engine.scenes().activeScene().buildIndex; }
  eng::SceneObject& player() { return *engine.findWithTag("Player"); }
  GameManager& manager() { return *engine.find(GameManager::kObjectName)->getComponent<GameManager>(); }

  // Tilts the scripted stick toward `target` as seen from the main camera.
  void steerToward(Vec3 target) {
    const Vec3 p = player().transform().position();
    Vec3 d{target.x - p.x, 0, target.z - p.z};
    if (d.length() > 1) d = d.normalized();
    float h = 0, v = 0;
    if (eng::Camera* cam = eng::Camera::main()) {
      const eng::Transform& t = cam->transform();
      const Vec3 f = Vec3{t.forward().x, 0, t.forward().z}.normalized();
      const Vec3 r = Vec3{t.right().x, 0, t.right().z}.normalized();
      h = eng::dot(d, r);
      v = eng::dot(d, f);
    }
    input.setGamepadAxis(0, eng::GamepadAxis::LeftX, h);
    input.setGamepadAxis(0, eng::GamepadAxis::LeftY, -v);  // the stick's y is positive down
  }
  void letGo() {
    input.setGamepadAxis(0, eng::GamepadAxis::LeftX, 0);
    input.setGamepadAxis(0, eng::GamepadAxis::LeftY, 0);
  }
  // Walks the route, the last point a door, until scene `arriveIn` has
  // loaded; false when that takes longer than `seconds`.
  bool walkThrough(const std::vector<Vec3>& route, int arriveIn, float seconds = 45) {
    std::size_t next = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (scene() == arriveIn) {
        letGo();
        run(2);
        return true;
      }
      const Vec3 p = player().transform().position();
      if (next + 1 < route.size() && eng::distance({p.x, 0, p.z}, {route[next].x, 0, route[next].z}) < 0.8f) ++next;
      steerToward(route[next]);
      run();
    }
    letGo();
    ADD_FAILURE() << "still in scene " << scene() << " at " << player().transform().position().x << ", "
                  << player().transform().position().z << " heading for point " << next;
    return false;
  }
  // The player stands at `at` (height within a few centimetres) facing yaw.
  void expectArrival(Vec3 at, float yaw, const std::string& where) {
    const Vec3 p = player().transform().position();
    EXPECT_NEAR(p.x, at.x, 0.05f) << where;
    EXPECT_NEAR(p.y, at.y, 0.05f) << where;
    EXPECT_NEAR(p.z, at.z, 0.05f) << where;
    const Vec3 f = player().transform().forward();
    const float heading = std::atan2(f.x, f.z) * 57.2957795f;
    EXPECT_NEAR(eng::normalizeAngle(heading - yaw + 180) - 180, 0, 3) << where;
  }
  void startWorld() {
    engine.scenes().loadScene("WorldStart");
    run(3);
    // The run's soldier, steered through its shooter controller under the
    // scene's follow camera.
    auto* shooter = player().getComponent<CharacterController>();
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(shooter->camScript.get(), eng::Camera::main()->sceneObject().getComponent<eng::FollowCameraRig>());
  }
};

TEST_F(WorldWalk, IntoTheMansionAndOutToThePyramidAndBack) {
  startWorld();
  ASSERT_EQ(scene(), GameManager::kVillage);
  expectArrival({0, 0, -14}, 0, "first arrival, on the village's spawn point");
  EXPECT_EQ(manager().LastDoor.z, -14);

  // Round the fountain and up the north road into the mansion.
  ASSERT_TRUE(walkThrough({{6, 0, -6}, {6, 0, 9}, {0, 0, 16}, {0, 0, 22.7f}}, GameManager::kInteriors));
  const eng::SceneObject* arrival = engine.find("Big_House_Spawn");
  ASSERT_NE(arrival, nullptr);
  expectArrival(arrival->transform().position(), 0, "inside the mansion");
  const Vec3 lastDoor = manager().LastDoor;
  EXPECT_NEAR(lastDoor.x, 0, 1e-4f);
  EXPECT_NEAR(lastDoor.z, 22.7f - 2, 1e-4f);

  // Back out through the mansion's door: in front of it, facing out.
  ASSERT_TRUE(walkThrough({arrival->transform().position() + Vec3{0, 0, -2.5f}}, GameManager::kVillage));
  expectArrival(lastDoor, 180, "back in front of the mansion");

  // Down the road to the gate, into the desert, and home through its gate.
  ASSERT_TRUE(walkThrough({{6, 0, 12}, {6, 0, -8}, {0, 0, -20}, {0, 0, -40}}, GameManager::kPyramid));
  expectArrival(engine.findWithTag("Spawn")->transform().position(), 0, "the pyramid's spawn point");
  ASSERT_TRUE(walkThrough({{0, 0, -32}}, GameManager::kVillage));
  expectArrival({0, manager().LastDoor.y, -38}, 0, "in front of the gate to the pyramid");
  // Four loads on, moving the mouse without a button still aims nothing.
  input.moveMouse({300, 300});
  run();
  input.moveMouse({900, 500});
  run();
  EXPECT_EQ(input.axis("Mouse X"), 0);
  EXPECT_EQ(player().getComponent<CharacterController>()->shotsFired(), 0);
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

TEST_F(WorldWalk, ThroughTheMansionToTheTempleWhereTheLeverWakesTheStatue) {
  startWorld();
  ASSERT_TRUE(walkThrough({{6, 0, -6}, {6, 0, 9}, {0, 0, 16}, {0, 0, 22.7f}}, GameManager::kInteriors));
  const Vec3 lastDoor = manager().LastDoor;
  // Across the hall to the stair in the north wall.
  ASSERT_TRUE(walkThrough({{3, 0, 0}, {5.5f, 0, 4}, {5.5f, 0, 6.6f}}, GameManager::kTemple));
  expectArrival(engine.findWithTag("Spawn")->transform().position(), 0, "the temple's spawn point");
  EXPECT_EQ(manager().LastDoor.z, lastDoor.z) << "the interiors' door records nothing";

  // Up the stairs to the lever, and E.
  auto* lever = engine.findObjectOfType<LeverLogic>();
  ASSERT_NE(lever, nullptr);
  const Vec3 at = lever->transform().position();
  const Vec3 route[] = {{0, 0, -8}, {0, 0, -2}, {at.x - 1.5f, 0, at.z - 1.2f}};
  for (int frame = 0, next = 0; frame < 60 * 30 && !lever->canActivate; ++frame) {
    const Vec3 p = player().transform().position();
    if (next < 2 && eng::distance({p.x, 0, p.z}, {route[next].x, 0, route[next].z}) < 0.8f) ++next;
    steerToward(route[next]);
    run();
  }
  letGo();
  run(20);
  ASSERT_TRUE(lever->canActivate) << "the lever's prompt never showed";
  tapKey(eng::Key::E);
  EXPECT_TRUE(lever->finish);
  EXPECT_EQ(plays("lever"), 1);
  runSeconds(4);
  auto* statue = engine.find("Statue")->getComponent<eng::Animator>();
  EXPECT_EQ(statue->currentState().name, "Awake");
  EXPECT_NE(engine.find("Eyes"), nullptr) << "the statue's eyes are lit";

  // Home through the temple's gate: in front of the mansion, where the player left the village.
  ASSERT_TRUE(walkThrough({{0, 0, -4}, {0, 0, -18}, {0, 0, -24}}, GameManager::kVillage));
  expectArrival(lastDoor, 180, "back in front of the mansion");
}

// The three ways a player aims: a finger on the on-screen aim stick, a
// mouse button held with the pointer above the soldier, a gamepad's right
// stick pushed up. Each aims ahead, at the mansion's door.
enum class AimBy { Finger, Mouse, Gamepad };
struct AimCase {
  const char* name;
  AimBy by;
};

class WorldAim : public WorldWalk, public testing::WithParamInterface<AimCase> {
 protected:
  void aim(bool on) {
    switch (GetParam().by) {
      case AimBy::Finger: {
        const eng::UiFrame frame = eng::UiFrame::build(engine, input.screenSize());
        const eng::UiNode* stick = frame.nodeOf(*engine.find("Aim Stick"));
        ASSERT_NE(stick, nullptr);
        const eng::Vec2 c = stick->screenRect.center();
        if (!on) return input.touchUp(3);
        input.touchDown(3, c);
        run();
        input.touchMove(3, c + eng::Vec2{0, 80});
        break;
      }
      case AimBy::Mouse: {
        const Vec3 at = eng::Camera::main()->worldToScreenPoint(player().transform().position());
        input.moveMouse({at.x, at.y + 200});
        on ? input.pressMouse(0) : input.releaseMouse(0);
        break;
      }
      case AimBy::Gamepad:
        input.setGamepadAxis(0, eng::GamepadAxis::RightY, on ? -1.0f : 0.0f);
        break;
    }
  }
};

TEST_P(WorldAim, TheSoldiersShotsPassTheDoorsVolumeAndHarmNothing) {
  startWorld();
  // Before the mansion, facing its door: the door's volume reaches out to
  // z 22.3, its wall stands at z 23.
  const Vec3 stand{0, 0, 17};
  player().transform().setPositionAndRotation(stand, Quat::euler(0, 0, 0));
  eng::Camera::main()->sceneObject().getComponent<eng::FollowCameraRig>()->snap();
  runSeconds(1);  // the scene has opened from black, which holds every press
  auto* shooter = player().getComponent<CharacterController>();
  const std::size_t objects = engine.objectCount();

  aim(true);
  runSeconds(1.2f);
  aim(false);
  run(2);

  EXPECT_GE(shooter->shotsFired(), 3);
  const eng::SceneObject* spark = engine.find("HitSpark");
  ASSERT_NE(spark, nullptr) << "the shots hit nothing";
  EXPECT_NEAR(spark->transform().position().z, 23, 0.05f) << "on the wall behind the door's volume";
  EXPECT_NEAR(spark->transform().position().x, 0, 0.3f);
  EXPECT_LT(eng::distance(player().transform().position(), stand), 0.3f) << "aiming does not walk";
  // Nothing tripped or lost: the door still waits, the scene stays, and what
  // was there is there, beside the sparks.
  EXPECT_EQ(scene(), GameManager::kVillage);
  for (Door_SceneChange* d : engine.findObjectsOfType<Door_SceneChange>()) EXPECT_TRUE(d->canFade) << d->sceneObject().name();
  EXPECT_GE(engine.objectCount(), objects);
  EXPECT_NE(engine.find("Villager"), nullptr);
  // The sparks go after 3 s.
  runSeconds(3.5f);
  EXPECT_EQ(engine.find("HitSpark"), nullptr);
  EXPECT_EQ(engine.objectCount(), objects);
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Village, WorldAim,
                         testing::Values(AimCase{"FingerOnTheAimStick", AimBy::Finger},
                                         AimCase{"MouseHeldAboveTheSoldier", AimBy::Mouse},
                                         AimCase{"GamepadRightStick", AimBy::Gamepad}),
                         [](const testing::TestParamInfo<AimCase>& i) { return std::string(i.param.name); });

// Run straight at the fountain or across a corner of it, the soldier stops
// at its round rim (6 across, a twelve-sided mesh): not half a metre into the
// stone, not short of it.
TEST_F(WorldWalk, TheFountainStopsTheSoldierAtItsRoundRim) {
  startWorld();
  ASSERT_EQ(scene(), GameManager::kVillage);
  const Vec3 from[] = {{0, 0, -6}, {-4.3f, 0, -4.3f}};
  for (const Vec3& start : from) {
    SCOPED_TRACE(testing::Message() << "from " << start.x << ", " << start.z);
    const float yaw = std::atan2(-start.x, -start.z) * 57.2957795f;
    player().transform().setPositionAndRotation(start, Quat::euler(0, yaw, 0));
    eng::Camera::main()->sceneObject().getComponent<eng::FollowCameraRig>()->snap();
    run(10);
    float nearest = 100;
    for (int i = 0; i < 180; ++i) {
      steerToward({0, 0, 0});
      run();
      const Vec3 p = player().transform().position();
      nearest = std::min(nearest, std::hypot(p.x, p.z));
    }
    letGo();
    run(10);
    EXPECT_GT(nearest, 2.9f) << "into the basin";
    EXPECT_LT(nearest, 3.5f) << "held off the rim";
  }
}

// The temple's use button taken by a finger or by the mouse: either pulls
// the lever, and the mouse's click is the button's, not an aim (the soldier
// neither turns nor fires); nor is a click on the pause button.
class WorldButtons : public WorldWalk, public testing::WithParamInterface<bool> {
 protected:
  // Presses and lets go at `p` (pixels, origin bottom-left).
  void tap(eng::Vec2 p) {
    if (GetParam()) {
      input.touchDown(4, p);
      run();
      input.touchUp(4);
    } else {
      input.moveMouse(p);
      input.pressMouse(0);
      run();
      input.releaseMouse(0);
    }
    run();
  }
  // In the temple, the soldier beside the lever, close enough to use it.
  void standByTheLever() {
    engine.scenes().loadScene("Temple");
    runSeconds(1);
    lever = engine.findObjectOfType<LeverLogic>();
    use = engine.findObjectOfType<UseButton>();
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(use, nullptr);
    const Vec3 at = lever->transform().position();
    player().transform().setPositionAndRotation({at.x - 1.5f, at.y, at.z - 1.2f}, Quat::euler(0, 0, 0));
    run(5);
    ASSERT_TRUE(use->anyReady());
  }
  LeverLogic* lever = nullptr;
  UseButton* use = nullptr;
};

TEST_P(WorldButtons, TheUseAndPauseButtonsTakeTheirPressesAndNoShotFires) {
  ASSERT_NO_FATAL_FAILURE(standByTheLever());
  auto* shooter = player().getComponent<CharacterController>();
  const Quat facing = player().transform().rotation();

  const eng::Rect r = use->rectOn(input.screenSize());  // top-left origin
  tap({r.center().x, input.screenSize().y - r.center().y});
  run();  // the button's E is read at the next roll
  EXPECT_TRUE(lever->finish);
  tap(eng::UiFrame::build(engine, input.screenSize()).nodeOf(*engine.find("PauseButton"))->screenRect.center());
  EXPECT_EQ(eng::time().timeScale, 0) << "paused";

  EXPECT_EQ(shooter->shotsFired(), 0);
  EXPECT_GT(std::abs(eng::dot(player().transform().rotation(), facing)), 0.9999f) << "the soldier did not turn";
}

// While the pause menu is open the game stands still: the use button is
// gone (a press where it was does nothing), E leaves the lever alone; once
// resumed, both work again.
TEST_P(WorldButtons, WhilePausedNeitherTheUseButtonNorEPullsTheLever) {
  ASSERT_NO_FATAL_FAILURE(standByTheLever());
  auto* pause = engine.findObjectOfType<eng::menu::PauseMenu>();
  ASSERT_NE(pause, nullptr);

  tapKey(eng::Key::Escape);
  ASSERT_TRUE(pause->isOpen());
  const eng::Rect r = use->rectOn(input.screenSize());  // top-left origin
  tap({r.center().x, input.screenSize().y - r.center().y});
  tapKey(eng::Key::E);
  run(2);
  EXPECT_FALSE(lever->finish) << "pulled while paused";
  EXPECT_TRUE(pause->isOpen());

  pause->Resume();
  run(2);
  tap({r.center().x, input.screenSize().y - r.center().y});
  run();
  EXPECT_TRUE(lever->finish) << "the use button pulls it once the game runs";
}

INSTANTIATE_TEST_SUITE_P(Temple, WorldButtons, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Finger" : "Mouse"; });

}  // namespace

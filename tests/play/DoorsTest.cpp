// The world's doors and the persistent manager on a small build list: the
// start-up scene (0), a village (1), the house interiors (2), a pyramid (3),
// a temple (4) and a scene outside the world (5). The player is walked into
// doors by hand and the tests check where each arrival puts it.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PropsFixture.h"
#include "engine/math/Quat.h"
#include "play/Door_SceneChange.h"
#include "play/GameManager.h"
#include "play/PlayerLocation.h"
#include "play/WorldSession.h"

namespace {
using eng::Quat;
using eng::Vec3;
using playtest::Props;

constexpr float kStartYaw = 30;  // the manager's designer-set PlayerRotation

struct DoorSpec {
  const char* name;
  Vec3 at;
  float yaw;
  int target;
  HouseTypesEnum house = HouseTypesEnum::BigHouse;
};

class WorldTrips : public Props {
 protected:
  WorldTrips() {
    eng::SceneManager& s = engine.scenes();
    s.addScene("Start", [this](eng::Engine&) { buildStart(); });
    s.addScene("Village", [this](eng::Engine&) {
      buildScene(Vec3{0, 0, -5}, 0, {{"MedDoor", {10, 0, 5}, 0, 2, HouseTypesEnum::MedHouse},
                            {"BigDoor", {-10, 0, 5}, 90, 2, HouseTypesEnum::BigHouse},
                            {"SmallDoor", {-10, 0, -15}, 270, 2, HouseTypesEnum::SmallHouse},
                            {"OddDoor", {20, 0, -15}, 0, 2, static_cast<HouseTypesEnum>(7)},
                            {"PyramidDoor", {0, 0, 20}, 180, 3}});
    });
    s.addScene("Interiors", [this](eng::Engine&) {
      buildScene(std::nullopt, 0, {{"ExitDoor", {200, 0, 10}, 0, 1}, {"TempleDoor", {200, 0, -10}, 0, 4}});
      house("Big_House_Spawn", {100, 0, 0}, 0);
      house("Med_House_Spawn", {200, 0, 0}, 90);
      house("Small_House_Spawn", {300, 0, 0}, 180);
    });
    s.addScene("Pyramid", [this](eng::Engine&) { buildScene(Vec3{0, 1, 0}, 45, {{"ExitDoor", {0, 0, 30}, 0, 1}}); });
    s.addScene("Temple", [this](eng::Engine&) { buildScene(Vec3{5, 2, 5}, 270, {{"ExitDoor", {0, 0, 30}, 0, 1}}); });
    s.addScene("Elsewhere", [this](eng::Engine&) { player({0, 0, 0}); });
    s.sceneLoaded.addListener([this](const eng::SceneInfo&) { ++loads; });
  }

  void buildStart() {
    eng::SceneObject& m = engine.createObject(GameManager::kObjectName);
    auto& manager = m.addComponent<GameManager>();
    manager.PlayerRotation = Quat::euler(0, kStartYaw, 0);
    auto& ambience = sound(m, "ambience");
    ambience.setLoop(true);
    ambience.setVolume(0.8f);
    m.addComponent<WorldSession>();
  }
  // A scene: its player (placed away from every arrival point, so a test
  // sees the manager move it), its "Spawn" object if it has one, a fader
  // animator the doors share, and the doors.
  void buildScene(std::optional<Vec3> spawn, float spawnYaw, const std::vector<DoorSpec>& doors) {
    player({50, 0, 50});
    if (spawn) {
      eng::SceneObject& s = object("Spawn point", *spawn);
      s.setTag("Spawn");
      s.transform().setEulerAngles({0, spawnYaw, 0});
    }
    fader = &triggerAnimator("Fader", {"Fade"});
    for (const DoorSpec& d : doors) {
      eng::SceneObject& o = object(d.name, d.at);
      o.transform().setEulerAngles({0, d.yaw, 0});
      triggerBox(o, {2, 3, 0.5f});
      auto& door = o.addComponent<Door_SceneChange>();
      door._animator = fader;
      door.level_id = d.target;
      door.HouseType = d.house;
    }
  }
  void house(const char* name, Vec3 at, float yaw) {
    object(name, at).transform().setEulerAngles({0, yaw, 0});
  }

  eng::SceneObject& thePlayer() { return *engine.findWithTag("Player"); }
  GameManager* manager() {
    eng::SceneObject* m = engine.find(GameManager::kObjectName);
    return m ? m->getComponent<GameManager>() : nullptr;
  }
  int scene() { return engine.scenes().activeScene().buildIndex; }

  // Starts the world from its start-up scene: the manager loads the village.
  void startWorld() {
    engine.scenes().loadScene("Start");
    run(3);
  }
  // Walks the player into a door at a height and waits out its fade and load.
  void walkThrough(const std::string& door, float height = 0) {
    eng::SceneObject* d = engine.find(door);
    ASSERT_NE(d, nullptr) << door << " is not in scene " << scene();
    const Vec3 at = d->transform().position();
    thePlayer().transform().setPosition({at.x, height, at.z});
    runSeconds(1.2);
  }

  eng::Animator* fader = nullptr;
  int loads = 0;
};

void expectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(WorldTrips, FirstStartPutsThePlayerOnTheVillageSpawnFacingTheStartRotation) {
  startWorld();
  ASSERT_EQ(scene(), 1);
  GameManager* m = manager();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->sceneObject().persistent());
  expectNear(thePlayer().transform().position(), {0, 0, -5}, "player");
  expectNear(m->LastDoor, {0, 0, -5}, "LastDoor");
  EXPECT_LT(eng::angleBetween(thePlayer().transform().rotation(), Quat::euler(0, kStartYaw, 0)), 0.01f);
  EXPECT_FALSE(m->firstSpawn);
  EXPECT_EQ(m->lastLevel, 1);
}

struct Trip {
  const char* name;
  std::vector<std::string> doors;  // walked in this order, the first at `height`
  float height;
  int endScene;
  Vec3 endPosition;
  float endYaw;
};

class DoorTrip : public WorldTrips, public testing::WithParamInterface<Trip> {};

TEST_P(DoorTrip, ArrivesWhereTheManagerSays) {
  const Trip& t = GetParam();
  startWorld();
  for (std::size_t i = 0; i < t.doors.size(); ++i) walkThrough(t.doors[i], i == 0 ? t.height : 0);
  ASSERT_EQ(scene(), t.endScene);
  expectNear(thePlayer().transform().position(), t.endPosition, t.name);
  EXPECT_LT(eng::angleBetween(thePlayer().transform().rotation(), Quat::euler(0, t.endYaw, 0)), 0.01f) << t.name;
  EXPECT_EQ(manager()->lastLevel, t.endScene);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, DoorTrip,
    testing::Values(
        Trip{"IntoTheMediumHouse", {"MedDoor"}, 0.2f, 2, {200, 0, 0}, 90},
        // A door at (10, 0, 5) facing +z, entered at height 0.2: back at (10, 0.2, 7) facing +z.
        Trip{"MediumHouseAndBack", {"MedDoor", "ExitDoor"}, 0.2f, 1, {10, 0.2f, 7}, 0},
        Trip{"BigHouseAndBack", {"BigDoor", "ExitDoor"}, 0, 1, {-8, 0, 5}, 90},
        Trip{"IntoTheSmallHouse", {"SmallDoor"}, 0, 2, {300, 0, 0}, 180},
        Trip{"PyramidArrival", {"PyramidDoor"}, 0, 3, {0, 1, 0}, 45},
        Trip{"PyramidAndBack", {"PyramidDoor", "ExitDoor"}, 0, 1, {0, 0, 18}, 180},
        // The interiors' door to the temple records nothing: back in front of the house door.
        Trip{"HouseTempleVillage", {"MedDoor", "TempleDoor", "ExitDoor"}, 0.2f, 1, {10, 0.2f, 7}, 0},
        Trip{"TempleArrival", {"MedDoor", "TempleDoor"}, 0, 4, {5, 2, 5}, 270},
        // A house type outside the three: the interiors scene's own placement stands.
        Trip{"UnknownHouseType", {"OddDoor"}, 0, 2, {50, 0, 50}, 0}),
    [](const testing::TestParamInfo<Trip>& i) { return std::string(i.param.name); });

TEST_F(WorldTrips, ADoorFadesOnceAndLoadsOnceOneSecondAfterTheEntry) {
  startWorld();
  const int before = loads;
  eng::SceneObject& p = thePlayer();
  p.transform().setPosition({10, 0, 5});
  run();
  EXPECT_TRUE(fader->getBool("Fade"));
  fader->resetTrigger("Fade");
  // Out and in again within the second.
  p.transform().setPosition({10, 0, 0});
  run(5);
  p.transform().setPosition({10, 0, 5});
  run(5);
  EXPECT_FALSE(fader->getBool("Fade"));
  runSeconds(0.8);  // 0.9 s after the entry
  EXPECT_EQ(scene(), 1);
  EXPECT_EQ(loads, before);
  runSeconds(0.2);
  EXPECT_EQ(scene(), 2);
  EXPECT_EQ(loads, before + 1);
  runSeconds(2);
  EXPECT_EQ(loads, before + 1);
}

TEST_F(WorldTrips, OnlyThePlayerOpensADoor) {
  startWorld();
  walker("Robot", "Enemy1", {10, 0, 5});
  runSeconds(2);
  EXPECT_EQ(scene(), 1);
  EXPECT_FALSE(fader->getBool("Fade"));
  expectNear(manager()->LastDoor, {0, 0, -5}, "LastDoor");
}

TEST_F(WorldTrips, InTheInteriorsTheManagersSoundTurnsDownAndStaysDown) {
  startWorld();
  auto* ambience = manager()->sceneObject().getComponent<eng::AudioSource>();
  EXPECT_FLOAT_EQ(ambience->volume(), 0.8f);
  walkThrough("MedDoor");
  EXPECT_FLOAT_EQ(ambience->volume(), 0.3f);
  walkThrough("ExitDoor");
  EXPECT_FLOAT_EQ(ambience->volume(), 0.3f);
}

TEST_F(WorldTrips, AVillageStartedOnItsOwnStillHasWorkingDoors) {
  engine.scenes().loadScene("Village");
  run(2);
  walkThrough("PyramidDoor");
  EXPECT_EQ(scene(), 3);
  expectNear(thePlayer().transform().position(), {50, 0, 50}, "no manager: the scene's own placement");
}

TEST_F(WorldTrips, LeavingTheWorldEndsItsManagerAndAReturnStartsAfresh) {
  startWorld();
  walkThrough("PyramidDoor");
  engine.scenes().loadScene("Elsewhere");
  run(3);
  EXPECT_EQ(manager(), nullptr);
  EXPECT_EQ(engine.find(GameManager::kObjectName), nullptr);
  startWorld();
  ASSERT_EQ(scene(), 1);
  expectNear(thePlayer().transform().position(), {0, 0, -5}, "a fresh start");
  EXPECT_EQ(engine.findObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(Props, PlayerLocationKeepsItsHeightUnderThePlayer) {
  eng::SceneObject& p = player({0, 0, 0});
  eng::SceneObject& marker = object("Marker", {7, 30, -2});
  marker.transform().setEulerAngles({0, 40, 0});
  marker.addComponent<PlayerLocation>();
  run();
  expectNear(marker.transform().position(), {0, 30, 0}, "start");
  p.transform().setPosition({4, 1, 3});
  run();
  expectNear(marker.transform().position(), {4, 30, 3}, "after the walk");
  EXPECT_LT(eng::angleBetween(marker.transform().rotation(), Quat::euler(0, 40, 0)), 0.01f);
}

}  // namespace

// The world's four scenes as built: what the manager and the doors rely on
// is there in each, nothing is refused while they load and play, and the
// props are wired to their scripts (the villager's steps, the pyramid's
// traps).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "play/Door_SceneChange.h"
#include "play/GameManager.h"
#include "play/SpikesCeiling.h"
#include "play/SpikesDeath.h"

namespace {
using eng::Vec3;

struct WorldScene : gametest::GameFixture {
  WorldScene() {
    engine.addSystem<eng::PhysicsWorld>();
    content::registerGameScenes(engine, {});
  }
  void load(const std::string& name) {
    engine.scenes().loadScene(name);
    run(2);
  }
  eng::SceneObject& player() { return *engine.findWithTag("Player"); }
};

struct SceneCase {
  const char* name;
  int buildIndex;
  bool hasSpawn;
};

class EachWorldScene : public WorldScene, public testing::WithParamInterface<SceneCase> {};

TEST_P(EachWorldScene, HoldsWhatTheManagerAndTheDoorsNeed) {
  const SceneCase& c = GetParam();
  ASSERT_EQ(engine.scenes().buildIndexOf(c.name), c.buildIndex);
  load(c.name);
  EXPECT_EQ(engine.findObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(engine.findObjectsWithTag("Spawn").size(), c.hasSpawn ? 1u : 0u);
  const auto doors = engine.findObjectsOfType<Door_SceneChange>();
  ASSERT_FALSE(doors.empty());
  std::set<int> targets;
  std::set<HouseTypesEnum> houses;
  for (Door_SceneChange* d : doors) {
    EXPECT_NE(d->_animator, nullptr) << d->sceneObject().name();
    EXPECT_TRUE(d->_animator && d->_animator->hasParameter("Fade")) << d->sceneObject().name();
    EXPECT_GE(d->level_id, 1);
    EXPECT_LE(d->level_id, 4);
    EXPECT_NE(d->level_id, c.buildIndex);
    targets.insert(d->level_id);
    if (d->level_id == GameManager::kInteriors) houses.insert(d->HouseType);
  }
  if (c.buildIndex == GameManager::kVillage) {
    // A door to each house and the gate to the pyramid.
    EXPECT_EQ(houses.size(), 3u);
    EXPECT_TRUE(targets.count(GameManager::kPyramid));
  } else {
    EXPECT_TRUE(targets.count(GameManager::kVillage)) << "a way back to the village";
  }
  if (c.buildIndex == GameManager::kInteriors) {
    for (const char* n : {"Big_House_Spawn", "Med_House_Spawn", "Small_House_Spawn"}) EXPECT_NE(engine.find(n), nullptr) << n;
  }
  // A few seconds of play: every clip finds its objects, every script its parts.
  runSeconds(3);
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(World, EachWorldScene,
                         testing::Values(SceneCase{"Village", 1, true}, SceneCase{"Houses", 2, false},
                                         SceneCase{"Pyramid", 3, true}, SceneCase{"Temple", 4, true}),
                         [](const testing::TestParamInfo<SceneCase>& i) { return std::string(i.param.name); });

TEST_F(WorldScene, TheVillagersStepsSoundAsSheWalks) {
  load("Village");
  const Vec3 from = engine.find("Villager")->transform().position();
  clearPlays();
  runSeconds(4);
  EXPECT_GT(eng::distance(engine.find("Villager")->transform().position(), from), 3.0f);
  int steps = 0;
  for (const auto& e : audio.playLog())
    if (e.object == "Villager" && e.clip == "footstep") ++steps;
  EXPECT_GE(steps, 6);
}

TEST_F(WorldScene, ThePyramidsSpikesDropOnceAndItsPitSendsThePlayerBack) {
  load("Pyramid");
  auto* spikes = engine.findObjectOfType<SpikesCeiling>();
  auto* pit = engine.findObjectOfType<SpikesDeath>();
  ASSERT_NE(spikes, nullptr);
  ASSERT_NE(pit, nullptr);
  // Through the corridor and back, twice: one drop, one sound.
  const Vec3 corridor = spikes->transform().position();
  for (int pass = 0; pass < 2; ++pass) {
    player().transform().setPosition(corridor);
    run(10);
    player().transform().setPosition(corridor + Vec3{0, 0, -6});
    run(10);
  }
  EXPECT_EQ(plays("spikes"), 1);
  EXPECT_FALSE(spikes->On);
  // Dropped into the pit: flashed red and standing before it.
  player().transform().setPosition(pit->transform().position() + Vec3{2, 3, 0});
  eng::Animator* red = pit->FadeRed;
  ASSERT_NE(red, nullptr);
  for (int i = 0; i < 120 && eng::distance(player().transform().position(), pit->Spawn->position()) > 0.5f; ++i) run();
  EXPECT_LT(eng::distance(player().transform().position(), pit->Spawn->position()), 0.5f);
  run(3);
  EXPECT_EQ(red->currentState().name, "Fade");
  runSeconds(2);
  EXPECT_EQ(red->currentState().name, "Clear");
  EXPECT_NEAR(player().transform().position().y, 0, 0.1f) << "standing on the floor again";
}

// The doorway's dark plane is drawn while the player is out in the desert
// and not once they have stepped into the corridor, where the camera still
// outside behind them would see only the plane.
TEST_F(WorldScene, ThePyramidsDoorwayDarkGivesWayOnceThePlayerIsInside) {
  load("Pyramid");
  eng::SceneObject* shadow = engine.find("Entrance shadow");
  auto* spikes = engine.findObjectOfType<SpikesCeiling>();
  ASSERT_NE(shadow, nullptr);
  ASSERT_NE(spikes, nullptr);
  const eng::MeshRenderer* shade = shadow->getComponent<eng::MeshRenderer>();
  ASSERT_NE(shade, nullptr);
  const Vec3 door = shadow->transform().position();
  const struct {
    Vec3 at;
    bool drawn;
  } cases[] = {
      {Vec3{0, 0, door.z - 4}, true},                         // before the door
      {Vec3{0, 0, door.z + 1}, false},                        // just through it
      {Vec3{0, 0, spikes->transform().position().z}, false},  // in the corridor
      {Vec3{0, 0, door.z - 6}, true},                         // back out
  };
  for (const auto& c : cases) {
    player().transform().setPosition(c.at);
    run(2);
    EXPECT_EQ(shade->enabled(), c.drawn) << "player at z " << c.at.z;
  }
}

TEST_F(WorldScene, ThePyramidsPitIsClosedBelowTheGround) {
  // From the kill zone in the pit, every way out sideways meets a wall at the
  // pit's edge (an open side shows the sky under the sand), and the floor
  // lies close below.
  load("Pyramid");
  auto* zone = engine.findObjectOfType<SpikesDeath>();
  ASSERT_NE(zone, nullptr);
  const auto* box = zone->sceneObject().getComponent<eng::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const Vec3 centre = zone->transform().position();
  const Vec3 half = box->size * 0.5f;
  struct Way {
    Vec3 direction;
    float edge;
  };
  for (const Way& w : {Way{{1, 0, 0}, half.x}, Way{{-1, 0, 0}, half.x}, Way{{0, 0, 1}, half.z}, Way{{0, 0, -1}, half.z}}) {
    SCOPED_TRACE(testing::Message() << "towards " << w.direction.x << ", " << w.direction.z);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::raycast(centre, w.direction, w.edge + 1, &hit));
    EXPECT_NEAR(hit.distance, w.edge, 0.25f);
  }
  eng::RaycastHit floor;
  ASSERT_TRUE(eng::raycast(centre, {0, -1, 0}, half.y + 1, &floor));
  EXPECT_GE(floor.distance, half.y);
}

}  // namespace

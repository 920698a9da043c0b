// An arena level's rules and its waves, headless: targets and enemies at
// once by level, the spawns up to the finish, "LastLevel" after a finish or
// a replay, the draws of every frame, the fixed points; and the rule of the
// levels named by their number.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "progress/EnemyWaves.h"
#include "progress/GM.h"
#include "progress/WinLevel.h"

namespace {

using eng::Vec3;

struct Spawn {
  std::string kind;
  Vec3 position;
  eng::Quat rotation;
  int frame;
};

float angle(const eng::Quat& a, const eng::Quat& b) { return eng::angleBetween(a, b); }

int countLines(const eng::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const std::string& l : log.lines()) n += l.find(text) != std::string::npos;
  return n;
}

// A level manager with GM and the spawner over two enemy kinds, three spawn
// points and one weapon. Every enemy created is noted with its frame.
struct Arena : gametest::GameFixture {
  GM* gm = nullptr;
  instantiateEnemies* spawner = nullptr;
  eng::SceneObject* panel = nullptr;
  std::vector<Spawn> spawns;
  std::vector<eng::Ref<eng::SceneObject>> alive;  // oldest first
  std::set<std::uint64_t> seen;
  int frame = 0;
  int finishedAt = -1;        // the first frame with the panel shown
  int spawnsAtFinish = -1;
  int mostAlive = 0;

  Arena() {
    for (const char* kind : {"Arena test robot", "Arena test brute"})
      eng::templates().add(kind, [](eng::SceneObject& root) { root.setTag("Enemy1"); });
    eng::templates().add("Arena test rifle", [](eng::SceneObject&) {});
    engine.scenes().addScene("Arena", [](eng::Engine&) {});
  }

  // A new scene and a clean record, for the next case of a table.
  void reset() {
    engine.scenes().loadScene("Arena");
    run();
    spawns.clear();
    seen.clear();
    alive.clear();
    mostAlive = 0;
    finishedAt = spawnsAtFinish = -1;
  }

  // Starts level `level` ("actoual_level"; -1 leaves the key out) with the
  // global generator seeded with `seed`.
  void begin(int level, int seed = 5) {
    if (level >= 0) store().setInt("actoual_level", level);
    eng::random().setSeed(seed);
    panel = &engine.createObject("nextlevel");
    panel->setActive(false);
    eng::SceneObject& manager = engine.createObject("Level Manager");
    gm = &manager.addComponent<GM>();
    gm->nextlevel = panel;
    spawner = &manager.addComponent<instantiateEnemies>();
    spawner->enemies1 = {"Arena test robot", "Arena test brute"};
    spawner->Enemy_position = {{-10, 1, 0}, {10, 1, 0}, {0, 1, 20}};
    spawner->weapons = {"Arena test rifle"};
  }

  // One frame; notes new enemies, then `kill` may destroy some.
  void step() {
    run();
    ++frame;
    for (eng::SceneObject* o : engine.findObjectsWithTag("Enemy1")) {
      if (!seen.insert(o->instanceId()).second) continue;
      spawns.push_back({o->name(), o->transform().position(), o->transform().rotation(), frame});
      alive.emplace_back(o);
    }
    std::erase_if(alive, [](const eng::Ref<eng::SceneObject>& r) { return !r; });
    mostAlive = std::max(mostAlive, static_cast<int>(alive.size()));
    if (finishedAt < 0 && panel->activeSelf()) {
      finishedAt = frame;
      spawnsAtFinish = static_cast<int>(spawns.size());
    }
  }
  void killOldest() {
    if (!alive.empty()) engine.destroy(alive.front().get());
  }
  // Plays `frames` frames; every `every` frames the oldest enemy dies if
  // two or more are alive, so one is always left standing once the waves run.
  void play(int frames, int every) {
    for (int i = 0; i < frames; ++i) {
      step();
      if (every > 0 && frame % every == 0 && alive.size() >= 2) killOldest();
    }
  }
};

using LevelRules = Arena;

TEST_F(LevelRules, TargetsAndEnemiesAtOnceFollowTheLevelNumber) {
  struct Case {
    int level;
    int target;
    int atOnce;
  };
  const Case cases[] = {{1, 4, 2},   {2, 4, 2},   {7, 14, 2},  {10, 20, 2}, {11, 22, 3},
                        {15, 30, 3}, {20, 40, 3}, {21, 42, 4}, {24, 48, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    reset();
    begin(c.level);
    play(30, 0);  // nobody dies
    EXPECT_EQ(gm->kill_to_finish, c.target);
    EXPECT_EQ(spawner->finish_enstantiate, c.target);
    EXPECT_EQ(spawner->maxEnemy, c.atOnce);
    EXPECT_EQ(static_cast<int>(spawns.size()), c.atOnce) << "the main wave stops at the enemies allowed at once";
    EXPECT_EQ(spawner->Enimey_kill, -2 + c.atOnce);
  }
  // Level numbers no level has: twice the number saturates.
  EXPECT_EQ(GM::targetFor(0), 0);
  EXPECT_EQ(GM::targetFor(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
  EXPECT_EQ(GM::targetFor(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

TEST_F(LevelRules, LevelOneCreatesSixEnemiesBeforeItIsFinishedAndAtMostOneMore) {
  engine.time().timeScale = 0;  // the scene before was left paused
  begin(1);
  step();
  EXPECT_EQ(engine.time().timeScale, 1) << "a level always starts running";
  play(900, 20);

  EXPECT_EQ(gm->kill_to_finish, 4);
  EXPECT_EQ(spawnsAtFinish, 6);
  ASSERT_GT(finishedAt, 0);
  EXPECT_EQ(store().getInt("LastLevel"), 1);
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_EQ(spawns.size(), 7u) << "the final wave comes while one enemy is still alive";
  EXPECT_EQ(spawner->Enimey_kill, 5);
  EXPECT_LE(mostAlive, 2);

  // Four at the spawn points, the last three at the final-wave point; all face -z.
  const std::vector<Vec3>& points = spawner->Enemy_position;
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    SCOPED_TRACE(i);
    if (i < 4)
      EXPECT_NE(std::find(points.begin(), points.end(), spawns[i].position), points.end());
    else
      EXPECT_EQ(spawns[i].position, (Vec3{7, 1, 34}));
    EXPECT_LT(angle(spawns[i].rotation, eng::Quat::euler(0, 180, 0)), 1e-3f);
    EXPECT_NEAR((spawns[i].rotation * Vec3::forward()).z, -1, 1e-5f);
  }
  // The weapon lies at its point, its barrel turned down (x turned by 90.00001, not 90).
  eng::SceneObject* rifle = engine.find("Arena test rifle");
  ASSERT_NE(rifle, nullptr);
  EXPECT_EQ(rifle->transform().position(), (Vec3{-33.69125f, 1.626f, 22.725f}));
  EXPECT_EQ(rifle->transform().rotation(), eng::Quat::euler(90.00001f, 0, 0));
  EXPECT_NE(rifle->transform().rotation(), eng::Quat::euler(90, 0, 0));
}

TEST_F(LevelRules, FinishingRaisesLastLevelButAReplayOfALowerLevelLeavesIt) {
  struct Case {
    const char* name;
    int level;   // -1: no "actoual_level"
    int stored;  // -1: no "LastLevel"
    int after;
    int spawnsAtFinish;
  };
  const Case cases[] = {
      {"fresh install, level 1", 1, -1, 1, 6},
      {"next level", 3, 2, 3, 8},
      {"the same level again", 3, 3, 3, 8},
      {"a replay", 7, 9, 9, 16},
      {"no level number, nothing stored", -1, -1, 1, 2},
      {"no level number, progress stored", -1, 4, 4, 2},
      {"level number 0 over a broken value", 0, -3, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    store().deleteAll();
    if (c.stored != -1) store().setInt("LastLevel", c.stored);
    begin(c.level);
    play(1500, 10);
    EXPECT_EQ(spawnsAtFinish, c.spawnsAtFinish);
    EXPECT_EQ(store().getInt("LastLevel", -100), c.after);
  }
}

TEST_F(LevelRules, BothDrawsAreMadeEveryFrameInOrderWhetherOrNotAnEnemyIsCreated) {
  begin(3, 1234);
  eng::Random reference(1234);
  const int weapon = reference.range(0, 1);
  EXPECT_EQ(weapon, 0);
  std::vector<Spawn> expected;
  for (int f = 1; f <= 40; ++f) {
    const int e = reference.range(0, 2);
    const int p = reference.range(0, 3);
    step();
    EXPECT_EQ(eng::random().state(), reference.state()) << "frame " << f;
    if (static_cast<int>(spawns.size()) > static_cast<int>(expected.size()))
      expected.push_back({spawner->enemies1[static_cast<std::size_t>(e)],
                          spawner->Enemy_position[static_cast<std::size_t>(p)], {}, f});
  }
  // Two alive at level 3: nothing more was created after the first two.
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[1].frame, 2);
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    EXPECT_EQ(spawns[i].kind, expected[i].kind);
    EXPECT_EQ(spawns[i].position, expected[i].position);
  }
  // One of them gone (at the end of the next frame): the frame after creates
  // one, from that frame's draws.
  killOldest();
  reference.range(0, 2);
  reference.range(0, 3);
  step();
  ASSERT_EQ(spawns.size(), 2u);
  const int e = reference.range(0, 2);
  const int p = reference.range(0, 3);
  step();
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(spawns[2].kind, spawner->enemies1[static_cast<std::size_t>(e)]);
  EXPECT_EQ(spawns[2].position, spawner->Enemy_position[static_cast<std::size_t>(p)]);
}

TEST_F(LevelRules, ASpawnerWithoutEnemyKindsOrPointsCreatesNothingAndSaysSoOnce) {
  begin(2);
  spawner->enemies1.clear();
  spawner->weapons.clear();
  play(20, 0);
  EXPECT_TRUE(spawns.empty());
  EXPECT_EQ(engine.find("Arena test rifle"), nullptr);
  EXPECT_EQ(countLines(log, "the spawner has no enemy kinds or no spawn points"), 1);
  EXPECT_FALSE(panel->activeSelf());
}

// The rule of a scene named by its level number, with its enemies placed from the start.
struct NumberedLevel : gametest::GameFixture {
  eng::SceneObject* winUi = nullptr;
  std::vector<eng::SceneObject*> enemies;

  NumberedLevel() {
    for (const char* name : {"12", "Arena"}) engine.scenes().addScene(name, [this](eng::Engine& e) { build(e); });
  }
  void build(eng::Engine& e) {
    enemies.clear();
    for (int i = 0; i < 3; ++i) {
      enemies.push_back(&e.createObject("Guard"));
      enemies.back()->setTag("Enemy1");
    }
    winUi = &e.createObject("Win");
    winUi->setActive(false);
    e.createObject("Rules").addComponent<WinLevel>().Win_Ui = winUi;
  }
  void load(const std::string& name) {
    engine.scenes().loadScene(name);
    run(2);
  }
};

TEST_F(NumberedLevel, TheLastEnemyGoneShowsTheWinScreenAndRaisesLastLevelToTheNumber) {
  struct Case {
    const char* scene;
    int stored;  // -1: none
    int after;
  };
  const Case cases[] = {{"12", 10, 12}, {"12", 14, 14}, {"12", -1, 12}, {"12", 12, 12}, {"Arena", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " over " + std::to_string(c.stored));
    store().deleteAll();
    if (c.stored != -1) store().setInt("LastLevel", c.stored);
    log.clear();
    load(c.scene);
    engine.destroy(enemies[0]);
    engine.destroy(enemies[1]);
    run(3);
    EXPECT_FALSE(winUi->activeSelf()) << "one enemy is left";
    EXPECT_EQ(store().getInt("LastLevel", -1), c.stored);
    engine.destroy(enemies[2]);
    run(2);
    EXPECT_TRUE(winUi->activeSelf());
    EXPECT_EQ(store().getInt("LastLevel", -1), c.after);
    // New enemies do not hide the win screen again.
    engine.createObject("Late guard").setTag("Enemy1");
    run(2);
    EXPECT_TRUE(winUi->activeSelf());
    EXPECT_EQ(countLines(log, "is not a level number"), std::string(c.scene) == "Arena" ? 1 : 0);
  }
}

}  // namespace

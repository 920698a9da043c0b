// The default 3D theme dresses every level of many seeds into a playable
// level: doors where hallways meet rooms, exactly one "Respawn" object on
// the entrance, and enemy spawn points inside rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "apps/dungeon/LevelOutput.h"
#include "apps/dungeon/LevelRun.h"
#include "content/GameTheme.h"
#include "dressing/LevelTheme.h"
#include "dressing/SpawnReport.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Records a failure and returns null when the theme does not load. The failure does not stop the
// calling test, so callers assert on the pointer before using it.
std::shared_ptr<const LevelTheme> theme(const char* name) {
  ThemeLoadResult r = content::loadGameTheme(name);
  if (!r.ok()) ADD_FAILURE() << r.faultText();
  return r.ok() ? std::make_shared<const LevelTheme>(std::move(*r.theme)) : nullptr;
}

// The room kinds include the centre cells and the entrance and exit, which replace the ordinary
// kind of a room's cell. Hallways and empty cells are not among them.
bool isRoomKind(TileType t) {
  return t == TileType::MainRoom || t == TileType::MainRoom_Center || t == TileType::StandardRoom ||
         t == TileType::StandardRoom_Center || t == TileType::Entrance || t == TileType::Exit;
}

// The grid cell under a world position of a 3D level.
Coord cellAt(const LevelManager& lm, eng::Vec3 p) {
  // A cell's tile stands at index times tile size, so rounding finds the nearest cell even for an
  // object moved off the middle: with tiles of 12, x = 40 gives 3.33 and so cell 3. Holds for
  // offsets below half a tile.
  return {static_cast<int>(std::lround(p.x / lm.tileSizeX)), static_cast<int>(std::lround(p.z / lm.tileSizeY))};
}

TEST(DressedLevels, EveryLevelHasDoorsOneRespawnAndSpawnPoints) {
  auto greybox = theme("greybox_3d");
  ASSERT_TRUE(greybox);
  // One run serves all the seeds, so the count of exactly one respawn below also shows that the
  // objects of the previous level are gone.
  dungeon::LevelRun run;
  run.setTheme(greybox);
  const dungeon::GenerationSettings settings;
  for (int seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    dungeon::RunResult r = run.generate(settings, seed, 1000);
    // Stops at the first seed that fails, since the checks below read the level this call
    // produced.
    ASSERT_TRUE(r.ok) << r.failure;
    ASSERT_TRUE(r.dressed);
    const LevelManager& lm = run.manager();

    const auto& addon = lm.levelAddonGrid.cells();
    EXPECT_NE(std::count(addon.begin(), addon.end(), TileType::Door), 0);
    EXPECT_NE(std::count(addon.begin(), addon.end(), TileType::HallwayDoor), 0);
    const auto respawns = run.engine().findObjectsWithTag("Respawn");
    // Fatal, because the next line takes the first element. The position is then led back to its
    // grid cell, which must be the entrance.
    ASSERT_EQ(respawns.size(), 1u);
    const Coord entrance = cellAt(lm, respawns[0]->transform().position());
    EXPECT_EQ(lm.levelGrid(entrance.x, entrance.y), TileType::Entrance);

    const auto spawnPoints = run.engine().findObjectsWithTag("EnemySpawnPoint");
    EXPECT_FALSE(spawnPoints.empty());
    for (eng::SceneObject* p : spawnPoints) {
      const Coord c = cellAt(lm, p->transform().position());
      // Has to come before the grid is read: a spawn point pushed off the level would otherwise
      // index outside it.
      ASSERT_TRUE(lm.levelGrid.inside(c.x, c.y));
      EXPECT_TRUE(isRoomKind(lm.levelGrid(c.x, c.y))) << "spawn point at " << c.x << "," << c.y;
    }

    const dressing::SpawnReport report = dressing::buildSpawnReport(lm, run.spawns());
    // The report has no entry for a tag that spawned nothing, so a missing key counts as 0.
    auto spawned = [&](const char* tag) {
      auto it = report.perTag.find(tag);
      return it == report.perTag.end() ? std::size_t{0} : it->second;
    };
    // Either kind of room door will do, as a given seed need not have both.
    EXPECT_GT(spawned("MainRoom_Door") + spawned("StandardRoom_Door"), 0u);
  }
}

// One seed and theme give the same objects in the same places, run after run.
TEST(DressedLevels, ASeedDressesTheSameWayTwice) {
  auto greybox = theme("greybox_3d");
  ASSERT_TRUE(greybox);
  std::vector<dressing::SpawnedObject> first;
  for (int round = 0; round < 2; ++round) {
    // A new run for each round, so that equal results cannot come from state left over in the
    // first one.
    dungeon::LevelRun run;
    run.setTheme(greybox);
    ASSERT_TRUE(run.generate({}, 4242, 1000).dressed);
    const auto list = dressing::buildSpawnReport(run.manager(), run.spawns()).list;
    ASSERT_FALSE(list.empty());
    if (round == 0) {
      first = list;
      continue;
    }
    // Equal lengths are needed before the loop indexes both lists. The order counts too, and
    // positions and angles are compared exactly, without a tolerance.
    ASSERT_EQ(list.size(), first.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].templateName, first[i].templateName) << i;
      EXPECT_EQ(list[i].position, first[i].position) << i;
      EXPECT_EQ(list[i].eulerAngles, first[i].eulerAngles) << i;
    }
  }
}

// The flat theme dresses a 2D level, with its one entrance in the x-y plane.
TEST(DressedLevels, TheFlatThemeDressesA2DLevel) {
  auto flat = theme("greybox_2d");
  ASSERT_TRUE(flat);
  dungeon::LevelRun run;
  run.setTheme(flat);
  dungeon::GenerationSettings settings;
  settings.is2D = true;
  ASSERT_TRUE(run.generate(settings, 7, 1000).dressed);
  const auto respawns = run.engine().findObjectsWithTag("Respawn");
  ASSERT_EQ(respawns.size(), 1u);
  const eng::Vec3 p = respawns[0]->transform().position();
  const LevelManager& lm = run.manager();
  // A flat level runs down from its origin, so y is negated to get the row: with tiles of 12, y =
  // -24 is row 2. cellAt reads z and would not work here.
  EXPECT_EQ(lm.levelGrid(static_cast<int>(std::lround(p.x / lm.tileSizeX)),
                         static_cast<int>(std::lround(-p.y / lm.tileSizeY))),
            TileType::Entrance);
  EXPECT_FALSE(run.engine().findObjectsWithTag("EnemySpawnPoint").empty());
}

// Golden dressed levels: every object under the level manager in creation
// order (name, tag, flags, parent, exact local placement, components) and
// the level's renderers in the order they are drawn, hashed. Any change to
// what the drawing pass spawns, where, or in which order changes a hash.
std::uint64_t dressingHash(dungeon::LevelRun& run) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;
  };
  auto bits = [](eng::Vec3 v) {
    char b[64];
    std::snprintf(b, sizeof b, "%08x%08x%08x", std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                  std::bit_cast<std::uint32_t>(v.z));
    return std::string(b);
  };
  const eng::Transform& level = run.manager().transform();
  for (const auto& o : run.engine().objects()) {
    const eng::Transform& t = o->transform();
    if (o->destroyRequested() || &t == &level || !t.isChildOf(level)) continue;
    const eng::Quat q = t.localRotation();
    std::string line = o->name() + "|" + o->tag() + "|" + std::to_string(o->activeSelf()) +
                       std::to_string(o->isStatic()) + "|" + t.parent()->sceneObject().name() + "|" +
                       bits(t.localPosition()) + bits({q.x, q.y, q.z}) + bits({q.w, 0, 0}) + bits(t.localScale());
    for (const auto& c : o->components()) line += std::string("|") + typeid(*c).name();
    mix(line);
  }
  eng::MeshRenderer::registry().forEach([&](eng::MeshRenderer& r) {
    if (r.alive() && r.sceneObject().transform().isChildOf(level))
      mix(r.sceneObject().name() + ">" + r.material()->name());
  });
  return h;
}

TEST(DressedLevels, GoldenDressings) {
  struct Golden {
    const char* theme;
    std::int32_t seed;
    bool is2D;
    std::uint64_t hash;
  };
  const Golden golden[] = {
      {"greybox_3d", 1, false, 0x35eeb659eceb2697ull},
      {"greybox_3d", 3, false, 0xcdab7836369f3965ull},
      {"greybox_2d", 7, true, 0x49efeea0f1d39db6ull},
  };
  for (const Golden& g : golden) {
    auto dressingTheme = theme(g.theme);
    ASSERT_TRUE(dressingTheme);
    dungeon::LevelRun run;
    run.setTheme(dressingTheme);
    dungeon::GenerationSettings settings;
    settings.is2D = g.is2D;
    ASSERT_TRUE(run.generate(settings, g.seed, 1000).dressed);
    const std::uint64_t h = dressingHash(run);
    EXPECT_EQ(h, g.hash) << g.theme << " seed " << g.seed << ": 0x" << std::hex << h;
  }
}

// A level that is only listed is dressed with root-only copies: its JSON,
// every spawned object listed, is the same text as the level dressed with
// whole copies, while the copies hold no meshes and no child objects.
TEST(DressedLevels, AListedOnlyLevelListsTheSameAsAWholeOne) {
  struct Case {
    const char* theme;
    std::int32_t seed;
    bool is2D;
    int rooms;
  };
  // 200 rooms make a level of over 65536 cells, columns over a word long.
  for (const Case& c : {Case{"greybox_3d", 3, false, 20}, Case{"greybox_2d", 7, true, 20},
                        Case{"greybox_3d", 1, false, 200}}) {
    SCOPED_TRACE(c.theme);
    auto dressingTheme = theme(c.theme);
    ASSERT_TRUE(dressingTheme);
    dungeon::GenerationSettings settings;
    settings.is2D = c.is2D;
    settings.numberOfRooms = c.rooms;
    std::string json[2];
    std::size_t objects[2] = {}, renderers[2] = {};
    for (int listingOnly = 0; listingOnly < 2; ++listingOnly) {
      dungeon::LevelRun run;
      run.setTheme(dressingTheme);
      run.setListingOnly(listingOnly == 1);
      const dungeon::RunResult result = run.generate(settings, c.seed, 1000);
      ASSERT_TRUE(result.dressed);
      const dressing::SpawnReport report = dressing::buildSpawnReport(run.manager(), run.spawns());
      std::ostringstream out;
      dungeon::writeJson(out, run, settings, result, {&report, true});
      json[listingOnly] = out.str();
      objects[listingOnly] = run.engine().objectCount();
      const bool large = run.manager().xSize * run.manager().ySize > (1 << 16);
      // A listed level's exit search keeps no distances.
      EXPECT_EQ(run.builder().dijkstraDistances.empty(), listingOnly == 1);
      EXPECT_EQ(run.builder().dijkstraVisitedTiles.empty(), listingOnly == 1);
      EXPECT_EQ(large, c.rooms == 200);
      const eng::Transform& level = run.manager().transform();
      eng::MeshRenderer::registry().forEach([&](eng::MeshRenderer& r) {
        if (r.alive() && r.sceneObject().transform().isChildOf(level)) ++renderers[listingOnly];
      });
    }
    EXPECT_GT(json[0].size(), 10000u);
    EXPECT_TRUE(json[0] == json[1]) << "the listings differ";
    EXPECT_GT(renderers[0], 0u);
    EXPECT_EQ(renderers[1], 0u);
    // The Respawn and spawn point markers, the door jambs and the like are
    // child objects of the whole copies only.
    EXPECT_LT(objects[1], objects[0]);
  }
}

}  // namespace

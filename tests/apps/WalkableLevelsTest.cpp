// Levels walked on foot from the entrance, over many seeds and settings: the
// dressed level through its doors, and the bare layout, reach every cell of
// floor that no obstacle stands on, and no door has a wall behind it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "LongRun.h"
#include "apps/dungeon/LevelRun.h"
#include "content/GameTheme.h"
#include "dressing/LevelTheme.h"
#include "dressing/LevelWalk.h"
#include "dressing/SpawnReport.h"

namespace {

struct Setting {
  const char* name;
  const char* theme;
  dungeon::GenerationSettings settings;
};

dungeon::GenerationSettings layout(int rooms, int minSize, int maxSize, float mainPct, float obstaclePct,
                                   float cyclicPct, bool protect) {
  dungeon::GenerationSettings s;
  s.numberOfRooms = rooms;
  s.minRoomSize = minSize;
  s.maxRoomSize = maxSize;
  s.percentageMainRooms = mainPct;
  s.percentageObstacles = obstaclePct;
  s.percentageCyclical = cyclicPct;
  s.protectOuterEdgeOfRooms = protect;
  return s;
}

std::vector<Setting> settingsToWalk() {
  Setting flat{"2D", "greybox_2d", {}};
  flat.settings.is2D = true;
  return {{"default", "greybox_3d", {}},
          flat,
          {"wide, outer ring kept free", "greybox_3d", layout(50, 3, 10, 30, 40, 50, true)},
          {"few small rooms", "greybox_3d", layout(8, 2, 6, 60, 25, 100, false)}};
}

std::string cells(const std::vector<Coord>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size() && i < 6; ++i)
    out += " (" + std::to_string(list[i].x) + ", " + std::to_string(list[i].y) + ")";
  return list.size() > 6 ? out + " ..." : out;
}

class Walker {
 public:
  explicit Walker(const Setting& s) : setting_(s) {
    ThemeLoadResult r = content::loadGameTheme(s.theme);
    if (!r.ok()) ADD_FAILURE() << r.faultText();
    else dressed_.setTheme(std::make_shared<const LevelTheme>(std::move(*r.theme)));
  }

  void walk(std::int32_t seed) {
    SCOPED_TRACE(std::string(setting_.name) + ", seed " + std::to_string(seed));
    const dungeon::RunResult bare = bare_.generate(setting_.settings, seed, 1000);
    ASSERT_TRUE(bare.ok) << bare.failure;
    expectAllReached(bare_.manager(), dressing::bareWalkGrid(bare_.manager()), "bare layout");

    const dungeon::RunResult r = dressed_.generate(setting_.settings, seed, 1000);
    ASSERT_TRUE(r.dressed) << r.failure;
    const LevelManager& lm = dressed_.manager();
    const dressing::SpawnReport report = dressing::buildSpawnReport(lm, dressed_.spawns());
    expectAllReached(lm, dressing::dressedWalkGrid(lm, report.list), "dressed level");
    expectNoWallBehindADoor(lm, report.list);
  }

 private:
  static void expectAllReached(const LevelManager& lm, const dressing::WalkGrid& grid, const char* what) {
    const Coord entrance = dressing::entranceCell(lm);
    const dressing::Walk w = dressing::walkFrom(grid, entrance);
    EXPECT_TRUE(w.reaches(dressing::exitCell(lm))) << what << ": no way to the exit";
    EXPECT_EQ(w.unreachedCells(), 0) << what << ": " << w.unreachedCells() << " of " << w.floorCells
                                     << " floor cells cannot be reached from (" << entrance.x << ", " << entrance.y
                                     << "):" << cells(dressing::unreachedCells(grid, w));
  }

  static void expectNoWallBehindADoor(const LevelManager& lm, const std::vector<dressing::SpawnedObject>& objects) {
    using Side = std::tuple<int, int, int, int>;  // the lower cell, then the upper one
    std::map<Side, std::pair<bool, bool>> pieces;  // door, wall
    for (const dressing::SpawnedObject& o : objects) {
      if (!o.tag) continue;
      const std::string tag = o.tagName;
      const bool door = tag.find("_Door") != std::string::npos, wall = tag.find("_Wall") != std::string::npos;
      if (!door && !wall) continue;
      const auto side = dressing::sideOf(lm, o);
      if (!side) continue;
      Coord a = side->cell, b{a.x + side->dx, a.y + side->dy};
      if (b.x < a.x || b.y < a.y) std::swap(a, b);
      auto& p = pieces[{a.x, a.y, b.x, b.y}];
      (door ? p.first : p.second) = true;
    }
    for (const auto& [s, p] : pieces)
      EXPECT_FALSE(p.first && p.second) << "a wall behind the door between (" << std::get<0>(s) << ", "
                                        << std::get<1>(s) << ") and (" << std::get<2>(s) << ", " << std::get<3>(s)
                                        << ")";
  }

  const Setting& setting_;
  dungeon::LevelRun bare_, dressed_;
};

// Seeds whose default levels once had a door walled from behind (0, 200), a
// hallway walled off where it meets a room (72, 169), an L-shaped hallway
// meeting only diagonally (253, 1583), obstacles between two touching rooms
// of the bare layout (93, 124, 138) or around a door's cells (3792), and
// overlapping rooms whose obstacles closed floor in (24, 1206).
TEST(WalkableLevels, KnownSeedsAndAFewOfEverySetting) {
  const std::vector<Setting> settings = settingsToWalk();
  Walker known(settings[0]);
  for (std::int32_t seed : {0, 24, 72, 93, 124, 138, 169, 200, 253, 1206, 1583, 3792}) known.walk(seed);
  for (const Setting& s : settings) {
    Walker walker(s);
    for (std::int32_t seed = 1; seed <= 15; ++seed) walker.walk(seed);
  }
}

TEST(WalkableLevels, ManySeedsOfEverySetting) {
  DG_LONG_RUN();
  for (const Setting& s : settingsToWalk()) {
    Walker walker(s);
    for (std::int32_t seed = 0; seed < 1000; ++seed) {
      walker.walk(seed);
      if (::testing::Test::HasFailure()) return;  // one level's report is enough to go on
    }
  }
}

}  // namespace

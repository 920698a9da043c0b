// The layout with and without its room and hallway marker objects: the same
// levels, draw for draw, under a builder at the origin or moved, turned and
// scaled. And with and without the exit search's distances: the same
// levels, exit included, the grids of distances and flags left empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "LongRun.h"
#include "engine/physics/BoxCollider2D.h"

namespace {
struct Rect {
  int x, y, w, b;
  bool connected;
  bool operator==(const Rect&) const = default;
};
std::vector<Rect> rectsOf(const std::vector<Room>& rooms) {
  std::vector<Rect> out;
  for (const Room& r : rooms) out.push_back({r.position.x, r.position.y, r.width, r.breadth, r.connected});
  return out;
}
template <class T>
std::vector<T> cellsOf(const Grid<T>& g) {
  const auto c = g.cells();
  return {c.begin(), c.end()};
}

// Everything a layout leaves that a caller can read.
struct Outcome {
  std::uint64_t grids;
  std::int32_t seedUsed;
  int attempts, passes;
  std::vector<Rect> rooms, hallways;
  std::vector<int> connected, mainRooms;
  Coord entrance, exit;
  bool foundExit;
  int minX, maxX, minY, maxY;
  std::vector<int> distances;
  std::vector<bool> visited;
  eng::Random::State random;
  std::vector<std::string> log;
  bool operator==(const Outcome&) const = default;
};

struct Setting {
  int rooms, minSize, maxSize;
  float obstaclePct;
  bool protect;
};
const Setting kSettings[] = {
    {20, 4, 8, 25, false},   // defaults
    {8, 2, 6, 10, false},    // few rooms: failed attempts and retries
    {50, 3, 10, 60, true},   // wide, crowded with obstacles
    {200, 4, 8, 25, false},  // separation through the spatial index; columns over a word
};

class MarkerObjects : public LevelFixture {
 protected:
  Outcome run(std::int32_t seed, const Setting& s) {
    manager->seed = seed;
    manager->numberOfRooms = s.rooms;
    manager->minRoomSize = s.minSize;
    manager->maxRoomSize = s.maxSize;
    manager->percentageObstacles = s.obstaclePct;
    manager->protectOuterEdgeOfRooms = s.protect;
    log.clear();
    EXPECT_GT(generate(), 0);
    Outcome o{gridHash(*manager), manager->seed, manager->attemptsUsed(), builder->separationPasses(),
              rectsOf(builder->roomList), rectsOf(builder->lastHallways()), builder->lastConnectedRooms(),
              builder->lastMainRoomIDs(), builder->entranceCoord, builder->exitCoord, builder->foundExit,
              builder->levelMinX, builder->levelMaxX, builder->levelMinY, builder->levelMaxY,
              cellsOf(builder->dijkstraDistances), {}, eng::random().state(), log.lines()};
    for (bool v : builder->dijkstraVisitedTiles.cells()) o.visited.push_back(v);
    engine.runFrames(2);  // the markers' destruction, at the end of the frame
    return o;
  }
  void placeBuilder(bool moved) {
    builder->transform().setLocalPosition(moved ? eng::Vec3{37.5f, -3, 2} : eng::Vec3{});
    builder->transform().setLocalRotation(eng::Quat::euler(moved ? eng::Vec3{10, 35, 90} : eng::Vec3{}));
    builder->transform().setLocalScale(moved ? eng::Vec3{2, 0.5f, 3} : eng::Vec3{1, 1, 1});
  }
};
}  // namespace

TEST_F(MarkerObjects, LevelsAreTheSameWithoutThem) {
  DG_LONG_RUN();
  for (const Setting& s : kSettings)
    for (std::int32_t seed = 0; seed < 40; ++seed) {
      const bool moved = seed % 2 == 1;
      builder->markerObjects = true;
      placeBuilder(moved);
      const Outcome with = run(seed, s);
      builder->markerObjects = false;
      placeBuilder(false);
      const Outcome without = run(seed, s);
      ASSERT_TRUE(with == without) << s.rooms << " rooms, seed " << seed << (moved ? ", builder moved" : "");
    }
  placeBuilder(false);
}

TEST_F(MarkerObjects, LevelsAreTheSameWithoutExitDistances) {
  DG_LONG_RUN();
  for (const Setting& s : kSettings)
    for (std::int32_t seed = 0; seed < 40; ++seed) {
      builder->exitDistances = true;
      const Outcome with = run(seed, s);
      builder->exitDistances = false;
      Outcome without = run(seed, s);
      ASSERT_TRUE(without.distances.empty() && without.visited.empty()) << s.rooms << " rooms, seed " << seed;
      ASSERT_FALSE(with.distances.empty());
      without.distances = with.distances;
      without.visited = with.visited;
      ASSERT_TRUE(with == without) << s.rooms << " rooms, seed " << seed;
    }
  builder->exitDistances = true;
}

TEST_F(MarkerObjects, NoneAreCreatedWhenOff) {
  // With markers, each room and segment has one under the builder while the
  // attempt runs; without, the builder gets no child and the lists stay empty.
  for (bool on : {true, false}) {
    builder->markerObjects = on;
    eng::random().setSeed(3);
    builder->BuildLevelLayout();
    ASSERT_EQ(builder->failureReason(), nullptr);
    const std::size_t rooms = builder->roomList.size(), segments = builder->hallwayList.size();
    ASSERT_GT(segments, 0u);
    EXPECT_EQ(builder->roomColliders.size(), on ? rooms : 0u);
    EXPECT_EQ(builder->hallwayColliders.size(), on ? segments : 0u);
    EXPECT_EQ(builder->transform().childCount(), on ? static_cast<int>(rooms + segments) : 0);
    for (std::size_t i = 0; i < builder->hallwayColliders.size(); ++i) {
      const Room& seg = builder->hallwayList[i];
      EXPECT_EQ(builder->hallwayColliders[i]->size, eng::Vec2(float(seg.width), float(seg.breadth))) << i;
    }
    builder->ClearLevel();
    engine.runFrames(1);
  }
}

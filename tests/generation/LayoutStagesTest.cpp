// The layout stages on hand-made rooms: hallways, bounds, marking, separation
// and the main-room search.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/math/Rounding.h"
#include "engine/physics/BoxCollider2D.h"

namespace {
// Calls single stages of the builder on rooms placed by hand, so that the results can be worked
// out on paper. setRooms plants the rooms, a test adds main-room ids, tree edges or hallways where
// the stage needs them, and the outcome is read from the builder's lists, its level bounds or the
// manager's grids. The marking stages need finishBoundsAndCreateGrids first, because they write
// into those grids. Stages draw from the global generator, so tests seed it or compare its state.
class StageFixture : public LevelFixture {
 protected:
  // Replaces the builder's rooms with these, with their marker objects.
  void setRooms(std::vector<Room> rooms) {
    builder->roomList = std::move(rooms);
    // Colliders and float positions run parallel to roomList, index by index, so both are rebuilt
    // whenever the rooms are replaced.
    builder->roomColliders.clear();
    builder->roomPositions.clear();
    for (auto& r : builder->roomList) {
      builder->roomColliders.push_back(&r.CreateRoomCollider(builder->transform()));
      builder->roomPositions.emplace_back(float(r.position.x), float(r.position.y), 0.0f);
    }
  }
  // Bounds decrement and grid creation, as BuildLevelLayout and the manager do.
  void finishBoundsAndCreateGrids() {
    // The shift makes room for an empty border. Bounds 0 and 6 become -1 and 5, the size is 5 + 1
    // + 2 = 8, and level column x lands in grid column x - levelMinX, so 0 to 5 fill 1 to 6.
    --builder->levelMinX;
    --builder->levelMaxX;
    --builder->levelMinY;
    --builder->levelMaxY;
    manager->xSize = builder->GetLevelXSize();
    manager->ySize = builder->GetLevelYSize();
    manager->levelGrid = Grid<TileType>(manager->xSize, manager->ySize, TileType::Empty);
    manager->levelAddonGrid = Grid<TileType>(manager->xSize, manager->ySize, TileType::Empty);
    manager->roomGrid = Grid<int>(manager->xSize, manager->ySize, -1);
  }
  // Seeds the global generator so that its next value is below (or not below) 0.5.
  static void seedForValue(bool below) {
    // Tries seeds on a separate generator, so the global one is touched only by setSeed and its
    // next value() equals the one probed. The loop ends only when a seed fits.
    for (int s = 0;; ++s) {
      eng::Random probe(s);
      if ((probe.value() < 0.5f) == below) {
        eng::random().setSeed(s);
        return;
      }
    }
  }
};

// Compares position and size together, since Room's own equality looks at the position alone. The
// width w runs along x and the breadth b along y.
struct Rect {
  int x, y, w, b;
  bool operator==(const Rect&) const = default;
};
Rect rectOf(const Room& r) { return {r.position.x, r.position.y, r.width, r.breadth}; }
}  // namespace

TEST_F(StageFixture, TwoRoomsJoinedByOneVerticalHallway) {
  setRooms({Room(0, {0, 0}, 6, 6, false), Room(1, {2, 10}, 4, 4, false)});
  builder->mainRoomIDs = {0, 1};
  builder->minimumSpanningTree = {EdgeNode(0, 1, 82.0f)};
  auto before = eng::random().state();
  builder->CreateHallwaysAndConnectRooms();
  EXPECT_EQ(eng::random().state(), before) << "a straight hallway draws nothing";

  ASSERT_EQ(builder->hallwayList.size(), 1u);
  // The midpoints are (3, 3) and (4, 12). Their mean x of 3.5 rounds to 4, and the hallway runs
  // from y = 3 to 12 with both ends included, hence a breadth of 10.
  EXPECT_EQ(rectOf(builder->hallwayList[0]), (Rect{4, 3, 1, 10}));
  EXPECT_EQ(builder->connectedRooms, (std::vector<int>{0, 1}));
  EXPECT_EQ(builder->levelMinX, 0);
  EXPECT_EQ(builder->levelMaxX, 6);
  EXPECT_EQ(builder->levelMinY, 0);
  EXPECT_EQ(builder->levelMaxY, 14);

  finishBoundsAndCreateGrids();
  EXPECT_EQ(builder->levelMinX, -1);
  EXPECT_EQ(builder->levelMaxX, 5);
  EXPECT_EQ(builder->levelMinY, -1);
  EXPECT_EQ(builder->levelMaxY, 13);
  ASSERT_EQ(manager->xSize, 8);
  ASSERT_EQ(manager->ySize, 16);

  builder->MarkRooms();
  builder->MarkHallways();
  const auto& g = manager->levelGrid;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 16; ++y) {
      TileType want = TileType::Empty;
      int room = -1;
      if (x >= 1 && x <= 6 && y >= 1 && y <= 6) {
        // Grid cells are level cells plus 1, so the midpoint (3, 3) of room 0 marks (4, 4) and (4,
        // 12) of room 1 marks (5, 13).
        want = (x == 4 && y == 4) ? TileType::MainRoom_Center : TileType::MainRoom;
        room = 0;
      } else if (x >= 3 && x <= 6 && y >= 11 && y <= 14) {
        want = (x == 5 && y == 13) ? TileType::MainRoom_Center : TileType::MainRoom;
        room = 1;
      } else if (x == 5 && y >= 7 && y <= 10) {
        // The hallway covers grid rows 4 to 13, but the rows inside the two rooms keep their room
        // type and number; only 7 to 10 become hallway.
        want = TileType::Hallway;
        room = 2;  // the first segment, numbered after the two rooms
      }
      EXPECT_EQ(g(x, y), want) << x << "," << y;
      EXPECT_EQ(manager->roomGrid(x, y), room) << x << "," << y;
    }
}

TEST_F(StageFixture, LShapedPairPicksItsCornerSideAtRandomAndAlwaysMeetsAtTheCorner) {
  // A (9, 0) 6 x 7, midpoint (12, 3.5); B (0, 7) 7 x 6, midpoint (3.5, 10).
  struct Case {
    bool below;
    Rect first, second;
    Coord corner;  // layout cell where the two segments meet
  } cases[] = {
      // Vertical through A, horizontal through B: floored, the two would stop
      // at (12, 9) and (11, 10), touching only diagonally; the vertical one
      // gets the corner cell (12, 10).
      {true, {12, 3, 1, 8}, {3, 10, 9, 1}, {12, 10}},
      // Vertical through B, horizontal through A: they share (3, 3) already.
      {false, {3, 3, 1, 7}, {3, 3, 9, 1}, {3, 3}},
  };
  for (const auto& c : cases) {
    builder->ClearLevel();
    // Room 2 lies on (12, 10) and is crossed by neither segment as cut: the
    // corner cell must not connect it (that would change the level's rooms
    // and every draw after them).
    setRooms({Room(0, {9, 0}, 7, 6, false), Room(1, {0, 7}, 6, 7, false), Room(2, {12, 10}, 2, 2, false)});
    builder->minimumSpanningTree = {EdgeNode(0, 1, 0)};
    seedForValue(c.below);
    eng::Random expected;
    expected.setState(eng::random().state());
    (void)expected.value();
    builder->CreateHallwaysAndConnectRooms();
    EXPECT_EQ(eng::random().state(), expected.state()) << "one draw for the corner side, none for the corner";
    EXPECT_EQ(builder->connectedRooms, (std::vector<int>{0, 1}));
    ASSERT_EQ(builder->hallwayList.size(), 2u);
    EXPECT_EQ(rectOf(builder->hallwayList[0]), c.first);
    EXPECT_EQ(rectOf(builder->hallwayList[1]), c.second);
    ASSERT_EQ(builder->hallwayColliders.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const Room& seg = builder->hallwayList[i];
      const eng::BoxCollider2D& box = *builder->hallwayColliders[i];
      EXPECT_EQ(box.transform().position(), eng::Vec3(float(seg.position.x), float(seg.position.y), 0)) << i;
      EXPECT_EQ(box.size, eng::Vec2(float(seg.width), float(seg.breadth))) << i;
      EXPECT_EQ(box.offset, eng::Vec2(seg.width / 2.0f, seg.breadth / 2.0f)) << i;
    }

    // Marked, the hallway runs through the corner cell from room to room.
    finishBoundsAndCreateGrids();
    builder->MarkRooms();
    builder->MarkHallways();
    const int gx = c.corner.x - builder->levelMinX, gy = c.corner.y - builder->levelMinY;
    EXPECT_EQ(manager->levelGrid(gx, gy), TileType::Hallway);
  }
}

TEST_F(StageFixture, CentreRoundingAndTouchingRooms) {
  // Midpoint mean 2.5 rounds to 2 (even): the hallway runs along x = 2.
  setRooms({Room(0, {0, 0}, 4, 5, false), Room(1, {0, 10}, 4, 5, false), Room(2, {3, 30}, 2, 2, false)});
  builder->minimumSpanningTree = {EdgeNode(0, 1, 0)};
  builder->CreateHallwaysAndConnectRooms();
  ASSERT_EQ(builder->hallwayList.size(), 1u);
  EXPECT_EQ(builder->hallwayList[0].position.x, 2);
  // Room 2 is nowhere near; a room merely touching a hallway is not connected either.
  EXPECT_EQ(builder->connectedRooms, (std::vector<int>{0, 1}));

  builder->hallwayList.clear();
  builder->hallwayColliders.clear();
  builder->connectedRooms.clear();
  // The hallway fills the column from x = 2 to 3 and room 2 starts at x = 3, so they share an edge
  // but no cell.
  setRooms({Room(0, {0, 0}, 4, 4, false), Room(1, {0, 10}, 4, 4, false), Room(2, {3, 5}, 2, 2, false)});
  builder->minimumSpanningTree = {EdgeNode(0, 1, 0)};
  builder->CreateHallwaysAndConnectRooms();  // hallway at x = 2, touching room 2's left edge
  EXPECT_EQ(builder->connectedRooms, (std::vector<int>{0, 1}));
}

TEST_F(StageFixture, SingleConnectedRoomBounds) {
  setRooms({Room(0, {5, 0}, 3, 4, false)});
  // With no tree edges, this planted hallway is all that can connect the room. The room is 4 wide
  // from x = 5, so one room alone has to supply both the minimum 5 and the maximum 9.
  builder->hallwayList = {Room(-1, {6, -5}, 10, 1, false)};
  builder->CreateHallwaysAndConnectRooms();
  EXPECT_EQ(builder->levelMinX, 5);
  EXPECT_EQ(builder->levelMaxX, 9);
}

TEST_F(StageFixture, SeparationLogLine) {
  struct Case {
    std::vector<Room> rooms;
    const char* line;
  } cases[] = {
      // The same corner: no push either way, so the loop gives up.
      {{Room(0, {0, 0}, 4, 4, false), Room(1, {0, 0}, 4, 4, false)}, "True -- Count:5000"},
      // Touching along an edge counts as apart.
      {{Room(0, {0, 0}, 4, 4, false), Room(1, {4, 0}, 4, 4, false)}, "False -- Count:1"},
      {{}, "False -- Count:1"},
  };
  for (auto& c : cases) {
    log.clear();
    setRooms(c.rooms);
    builder->MoveRoomCollidersApart();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], c.line);
  }
  // Overlapping rooms are pushed apart along the line between their corners.
  log.clear();
  setRooms({Room(0, {0, 0}, 4, 4, false), Room(1, {1, 0}, 4, 4, false)});
  builder->MoveRoomCollidersApart();
  EXPECT_FALSE(Room::Intersects(builder->roomList[0], builder->roomList[1]));
  EXPECT_EQ(builder->roomList[0].position.y, 0);
  EXPECT_LT(builder->roomList[0].position.x, builder->roomList[1].position.x);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("False -- Count:", 0), 0u);
  // The markers follow the rooms, and carry their names.
  EXPECT_EQ(builder->roomColliders[1]->transform().position().x, float(builder->roomList[1].position.x));
  EXPECT_EQ(builder->roomColliders[1]->sceneObject().name(), "Room_1 _ColliderGO");

  // Under a builder placed away from the origin, turned and scaled, the
  // markers still end at their rooms' cells in world space.
  builder->transform().setLocalPosition({5, -3, 2});
  builder->transform().setLocalRotation(eng::Quat::euler({0, 0, 90}));
  builder->transform().setLocalScale({2, 2, 2});
  setRooms({Room(0, {0, 0}, 4, 4, false), Room(1, {1, 0}, 4, 4, false), Room(12, {2, 1}, 3, 3, false)});
  builder->MoveRoomCollidersApart();
  for (std::size_t i = 0; i < 3; ++i) {
    const eng::Vec3 p = builder->roomColliders[i]->transform().position();
    EXPECT_NEAR(p.x, float(builder->roomList[i].position.x), 1e-4f) << i;
    EXPECT_NEAR(p.y, float(builder->roomList[i].position.y), 1e-4f) << i;
    EXPECT_NEAR(p.z, 0.0f, 1e-4f) << i;
  }
  EXPECT_EQ(builder->roomColliders[2]->sceneObject().name(), "Room_12 _ColliderGO");
}

TEST_F(StageFixture, SeparationMatchesTheAllPairsLoopEvenFarOut) {
  // The all-pairs loop, each push a normalised 3-vector between corners;
  // rooms moved far out (up to and past 2^24, where coordinates stop being
  // exact in floats) must separate exactly as it does.
  auto literal = [](std::vector<Room> rooms, std::vector<eng::Vec3> at) {
    for (int pass = 1; pass <= LevelBuilder_01::kSeparationPassLimit; ++pass) {
      bool moved = false;
      for (std::size_t a = 0; a < rooms.size(); ++a) {
        eng::Vec2 push(0, 0);
        for (std::size_t b = 0; b < rooms.size(); ++b) {
          if (b == a || !Room::Intersects(rooms[a], rooms[b])) continue;
          const eng::Vec3 d = (eng::Vec3(float(rooms[a].position.x), float(rooms[a].position.y), 0) -
                               eng::Vec3(float(rooms[b].position.x), float(rooms[b].position.y), 0))
                                  .normalized();
          push += eng::Vec2(d.x, d.y);
          moved = true;
        }
        at[a] += eng::Vec3(push.x, push.y, 0);
        rooms[a].SetPosition(eng::roundToInt(at[a].x), eng::roundToInt(at[a].y));
      }
      if (!moved) break;
    }
    return std::make_pair(rooms, at);
  };
  manager->numberOfRooms = 24;
  // Shifts around 2^15 start rooms on 16-bit sides and push some past them.
  for (int shift : {0, 32767 - 27, -32768 + 22, 32767 + 3, (1 << 24) - 40, (1 << 24) - 12, -(1 << 24) + 5,
                    (1 << 24) + 101})
    for (int seed = 0; seed < 6; ++seed) {
      builder->ClearLevel();
      eng::random().setSeed(seed);
      builder->CreateRoomColliderObjects();
      auto rooms = builder->roomList;
      // As the scatter places them: on a corner a float holds exactly.
      for (Room& r : rooms) r.position.x = eng::roundToInt(float(r.position.x + shift));
      setRooms(rooms);
      const auto expected = literal(builder->roomList, builder->roomPositions);
      builder->MoveRoomCollidersApart();
      for (std::size_t i = 0; i < rooms.size(); ++i) {
        ASSERT_EQ(builder->roomList[i].position, expected.first[i].position) << "shift " << shift << ", seed " << seed << ", room " << i;
        ASSERT_EQ(builder->roomPositions[i], expected.second[i]) << "shift " << shift << ", seed " << seed << ", room " << i;
      }
    }
}

TEST_F(StageFixture, APushAddsZeroToTheUnroundedZ) {
  // Rooms 0 and 1 overlap and are pushed (a -0 z becomes +0, a NaN stays
  // NaN); room 2 overlaps nothing and keeps its z as it was.
  setRooms({Room(0, {0, 0}, 4, 4, false), Room(1, {1, 0}, 4, 4, false), Room(2, {20, 0}, 4, 4, false)});
  builder->roomPositions[0].z = -0.0f;
  builder->roomPositions[1].z = std::nanf("");
  builder->roomPositions[2].z = -0.0f;
  builder->MoveRoomCollidersApart();
  EXPECT_FALSE(std::signbit(builder->roomPositions[0].z));
  EXPECT_TRUE(std::isnan(builder->roomPositions[1].z));
  EXPECT_TRUE(std::signbit(builder->roomPositions[2].z));
  EXPECT_FALSE(Room::Intersects(builder->roomList[0], builder->roomList[1]));
}

TEST_F(StageFixture, IndexedSeparationMatchesThePlainLoop) {
  struct Size {
    int rooms, minSize, maxSize;
  } sizes[] = {{5, 4, 8}, {20, 4, 8}, {60, 2, 12}, {150, 4, 8}, {400, 3, 6}};
  for (const auto& sz : sizes) {
    manager->numberOfRooms = sz.rooms;
    manager->minRoomSize = sz.minSize;
    manager->maxRoomSize = sz.maxSize;
    for (int seed = 0; seed < 8; ++seed) {
      builder->ClearLevel();
      eng::random().setSeed(seed);
      builder->CreateRoomColliderObjects();
      // Copies, because separation moves the rooms in place and the second run has to start from
      // the same places.
      const auto rooms = builder->roomList;
      const auto positions = builder->roomPositions;

      builder->useSpatialIndex = false;
      builder->MoveRoomCollidersApart();
      const auto plainRooms = builder->roomList;
      const auto plainPositions = builder->roomPositions;
      const int plainPasses = builder->separationPasses();

      builder->roomList = rooms;
      builder->roomPositions = positions;
      builder->useSpatialIndex = true;
      builder->MoveRoomCollidersApart();
      ASSERT_EQ(builder->separationPasses(), plainPasses) << sz.rooms << " rooms, seed " << seed;
      for (std::size_t i = 0; i < rooms.size(); ++i) {
        ASSERT_EQ(builder->roomList[i].position, plainRooms[i].position) << "room " << i;
        // The unrounded positions must agree too: a different order of pushes could alter them
        // while the rounded cells still match.
        ASSERT_EQ(builder->roomPositions[i], plainPositions[i]) << "room " << i;  // bit for bit
      }
    }
  }
}

TEST(MainRoomSearch, TenFactorsInSinglePrecision) {
  // Starts at 1.25 and shrinks by 0.9 per pass, down to 1.25 * 0.9^8 in pass 9; pass 10 leaves the
  // series and goes back to 1.
  const float expected[] = {1.25f, 1.125f, 1.0125f, 0.91125f, 0.820125f, 0.7381125f,
                            0.66430125f, 0.597871125f, 0.5380840125f, 1.0f};
  for (int pass = 1; pass <= 10; ++pass)
    EXPECT_FLOAT_EQ(LevelBuilder_01::MainRoomFactor(pass), expected[pass - 1]) << "pass " << pass;
}

TEST_F(StageFixture, MainRoomsWhenAllRoomsAreAlike) {
  manager->numberOfRooms = 20;
  // Equal limits make each room 4 wide, and so the mean. Pass 3 asks for 1.0125 * 4 = 4.05 and
  // finds none, pass 4 asks for 3.645 and finds all 20.
  manager->minRoomSize = manager->maxRoomSize = 4;
  eng::random().setSeed(11);
  builder->CreateRoomColliderObjects();
  builder->FindMainRooms();
  // Factors above 1 admit no room; 0.91125 admits all, cut at the cap of 10.
  EXPECT_EQ(builder->mainRoomIDs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(StageFixture, MainRoomsMatchTheSearchAsWritten) {
  // Pass by pass from scratch, the running count capped at 1.25 times the
  // wanted number (as a float compare), up to ten passes.
  auto literal = [&](const LevelManager& lm, const std::vector<Room>& rooms, float meanW, float meanB) {
    const int wanted = int(std::floor(lm.percentageMainRooms / 100.0f * float(lm.numberOfRooms)));
    std::vector<int> ids;
    for (int pass = 1; int(ids.size()) < wanted && pass <= 10; ++pass) {
      ids.clear();
      const float f = LevelBuilder_01::MainRoomFactor(pass);
      for (int i = 0; i < lm.numberOfRooms; ++i)
        if (float(rooms[std::size_t(i)].width) >= f * meanW && float(rooms[std::size_t(i)].breadth) >= f * meanB &&
            float(ids.size()) < float(wanted) * 1.25f)
          ids.push_back(i);
    }
    return ids;
  };
  struct Case {
    int rooms, minSize, maxSize;
    float mainPercent;
  } cases[] = {{20, 4, 8, 40}, {8, 2, 6, 90}, {64, 3, 12, 50}, {64, 4, 5, 100}, {70, 2, 12, 40}, {30, 4, 8, 3}};
  for (const Case& c : cases)
    for (int seed = 0; seed < 25; ++seed) {
      manager->numberOfRooms = c.rooms;
      manager->minRoomSize = c.minSize;
      manager->maxRoomSize = c.maxSize;
      manager->percentageMainRooms = c.mainPercent;
      builder->ClearLevel();
      eng::random().setSeed(seed);
      builder->CreateRoomColliderObjects();
      builder->FindMainRooms();
      EXPECT_EQ(builder->mainRoomIDs, literal(*manager, builder->roomList, builder->meanWidth, builder->meanBreadth))
          << c.rooms << " rooms, seed " << seed;
    }
}

TEST_F(StageFixture, MainRoomsAtDefaults) {
  for (int seed = 0; seed < 20; ++seed) {
    builder->ClearLevel();
    eng::random().setSeed(seed);
    builder->CreateRoomColliderObjects();
    builder->FindMainRooms();
    const auto& ids = builder->mainRoomIDs;
    EXPECT_LE(ids.size(), 10u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (int id : ids) {
      // This is the smallest of the ten factors, so the bound holds whichever pass ended the
      // search.
      EXPECT_GE(float(builder->roomList[std::size_t(id)].width), 0.5380840125f * builder->meanWidth);
    }
  }
}

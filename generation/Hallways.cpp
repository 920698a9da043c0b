// Hallways along the graph edges, and the rooms they cross.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/Rounding.h"
#include "engine/physics/BoxCollider2D.h"
#include "generation/LevelBuilder_01.h"
#include "generation/RoomSides.h"

eng::BoxCollider2D* LevelBuilder_01::CreateHallways(float aX, float aY, float bX, float bY) {
  const int x0 = eng::floorToInt(std::min(aX, bX));
  const int y0 = eng::floorToInt(std::min(aY, bY));
  const int width = eng::floorToInt(std::abs(aX - bX)) + 1;
  const int breadth = eng::floorToInt(std::abs(aY - bY)) + 1;
  hallwayList.emplace_back(-1, Coord(x0, y0), breadth, width, false);
  if (!markerObjects) return nullptr;

  eng::SceneObject& go = eng::createObject("Hallway");
  go.transform().setPosition({static_cast<float>(x0), static_cast<float>(y0), 0.0f});
  go.transform().setParent(&transform(), true);
  auto& box = go.addComponent<eng::BoxCollider2D>();
  box.size = {static_cast<float>(width), static_cast<float>(breadth)};
  box.offset = {static_cast<float>(width) / 2, static_cast<float>(breadth) / 2};
  return &box;
}

namespace {
bool covers(const Room& s, Coord c) {
  return s.position.x <= c.x && c.x < s.position.x + s.width && s.position.y <= c.y && c.y < s.position.y + s.breadth;
}
}  // namespace

void LevelBuilder_01::closeLCorner(std::size_t vertical, std::size_t horizontal) {
  Room& v = hallwayList[vertical];
  const Room& h = hallwayList[horizontal];
  // The corner cell lies in the vertical segment's column and the horizontal
  // segment's row. Flooring can leave both segments one cell short of it (a
  // half midpoint on one end, a whole one on the other), so that they touch
  // only diagonally and nobody can walk from one to the other.
  const Coord corner(v.position.x, h.position.y);
  if (covers(v, corner) || covers(h, corner)) return;
  if (v.position.y + v.breadth == corner.y) {
    v.breadth += 1;
  } else if (v.position.y == corner.y + 1) {
    v.position.y -= 1;
    v.breadth += 1;
  } else {
    return;  // not next to the corner: the two do not form an L
  }
  if (vertical >= hallwayColliders.size()) return;  // no marker objects
  eng::BoxCollider2D& box = *hallwayColliders[vertical];
  box.transform().setPosition({static_cast<float>(v.position.x), static_cast<float>(v.position.y), 0.0f});
  box.size = {static_cast<float>(v.width), static_cast<float>(v.breadth)};
  box.offset = {static_cast<float>(v.width) / 2, static_cast<float>(v.breadth) / 2};
}

void LevelBuilder_01::CreateHallwaysAndConnectRooms() {
  std::vector<std::size_t>& lPairs = hallwayBuffers_.lPairs;  // the first segment of every L
  lPairs.clear();
  auto add = [&](eng::BoxCollider2D* marker) {
    if (marker) hallwayColliders.push_back(marker);
  };
  for (const EdgeNode& e : minimumSpanningTree) {
    const Room& A = roomAt(e.vertexA);
    const Room& B = roomAt(e.vertexB);
    const eng::Vec3 mA = A.GetMidPoint(), mB = B.GetMidPoint();
    const int cx = eng::roundToInt((mA.x + mB.x) / 2.0f);
    const int cy = eng::roundToInt((mA.y + mB.y) / 2.0f);
    // The kinds of hallway, and the end an L turns at, go either way from
    // edge to edge at random: one branch (straight or L) instead of a
    // chain of them, the rest chosen as values.
    const bool vertical =
        (A.position.x < cx) & (cx < A.position.x + A.width) & (B.position.x < cx) & (cx < B.position.x + B.width);
    const bool horizontal = (A.position.y < cy) & (cy < A.position.y + A.breadth) & (B.position.y < cy) &
                            (cy < B.position.y + B.breadth);
    if (vertical | horizontal) {
      // Along column cx between the midpoints' rows, or else along row cy.
      // Chosen by index: as selections GCC made them a branch on vertical.
      const float x = static_cast<float>(cx), y = static_cast<float>(cy);
      const float ax[2] = {mA.x, x}, ay[2] = {y, mA.y}, bx[2] = {mB.x, x}, by[2] = {y, mB.y};
      add(CreateHallways(ax[vertical], ay[vertical], bx[vertical], by[vertical]));
    } else {
      // An L from midpoint p along its column to q's row, and from q along
      // that row to the corner: p is A or B as the draw says.
      const bool fromA = eng::random().value() < 0.5f;
      const eng::Vec3 p = fromA ? mA : mB, q = fromA ? mB : mA;
      add(CreateHallways(p.x, p.y, p.x, q.y));
      add(CreateHallways(q.x, q.y, p.x, q.y));
      lPairs.push_back(hallwayList.size() - 2);
    }
  }

  // The bounds start empty; the connected rooms widen them.
  constexpr int kNoBound = std::numeric_limits<int>::max();
  levelMinX = kNoBound;
  levelMaxX = -kNoBound;
  levelMinY = kNoBound;
  levelMaxY = -kNoBound;
  // Every marker sits on its room and has its size, so the bounds are read
  // from the rooms themselves. The rooms crossed are found as bits: each
  // segment against all rooms at once, instead of a branch per room on
  // whether a segment crossed it, which goes either way at random.
  RoomSides& sides = hallwayBuffers_.rooms;
  std::vector<std::uint64_t>& crossed = hallwayBuffers_.crossed;
  sides.reset(roomList);
  crossed.assign(sides.words(), 0);
  for (const Room& s : hallwayList) sides.overlapsInto(s, crossed.data());
  for (std::size_t w = 0; w < crossed.size(); ++w)
    for (std::uint64_t bits = crossed[w]; bits; bits &= bits - 1) {
      const int r = static_cast<int>(w * 64) + std::countr_zero(bits);
      const Room& room = roomAt(r);
      connectedRooms.push_back(r);
      levelMinX = std::min(levelMinX, room.position.x);
      levelMinY = std::min(levelMinY, room.position.y);
      levelMaxX = std::max(levelMaxX, room.position.x + room.width);
      levelMaxY = std::max(levelMaxY, room.position.y + room.breadth);
    }

  // The corners are closed once the rooms are collected: a corner cell that
  // lies in a room connects no room the segments as cut do not, so the level
  // keeps its rooms, its bounds and every later draw.
  for (std::size_t first : lPairs) closeLCorner(first, first + 1);
}

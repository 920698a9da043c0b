#pragma once
// An axis-aligned room rectangle in layout space; hallway segments use the
// same record with id -1.
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "generation/Coord.h"

namespace eng {
class BoxCollider2D;
class Transform;
}  // namespace eng

class Room {
 public:
  Coord position;  // lower-left cell
  int id = -1;     // index in the builder's room list; -1 for a hallway segment
  int breadth = 0;  // extent along y
  int width = 0;    // extent along x
  bool connected = false;
  // Door lists, kept parallel: the room beyond each door, the door's cell,
  // and the direction from the door's cell to the cell beyond.
  std::vector<int> connectedRooms;
  std::vector<Coord> doorCoords;
  std::vector<eng::Vec2> doorOrientation;

  Room() = default;
  // Note the order of the sizes: breadth first, then width.
  Room(int id_, Coord position_, int breadth_, int width_, bool connected_)
      : position(position_), id(id_), breadth(breadth_), width(width_), connected(connected_) {}

  // A child object "Room_<id> _ColliderGO" of parent at (x, y, 0) with a 2D box
  // collider covering exactly the room's cells.
  eng::BoxCollider2D& CreateRoomCollider(eng::Transform& parent) const;

  // Overlap with positive area; rooms sharing only an edge or corner do not intersect.
  // The four tests are all made (& rather than &&): taken one after another they
  // are branches whose outcome no processor guesses well over scattered rooms.
  static bool Intersects(const Room& a, const Room& b) {
    return (a.position.x < b.position.x + b.width) & (b.position.x < a.position.x + a.width) &
           (a.position.y < b.position.y + b.breadth) & (b.position.y < a.position.y + a.breadth);
  }

  void SetPosition(int x, int y) { position = Coord(x, y); }
  eng::Vec3 GetMidPoint() const {
    return {static_cast<float>(position.x) + static_cast<float>(width) * 0.5f,
            static_cast<float>(position.y) + static_cast<float>(breadth) * 0.5f, 0.0f};
  }
  void SetConnected() { connected = true; }

  // Rooms are equal when their positions are; sizes and ids are not compared.
  bool operator==(const Room& o) const { return this == &o || position == o.position; }
  int hash() const { return position.hash(); }
};

/*
 * Turns a room's cell rectangle into a scene object whose 2D box collider has the same extent.
 */
#include "generation/Room.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"

eng::BoxCollider2D& Room::CreateRoomCollider(eng::Transform& parent) const {
  eng::SceneObject& go = eng::createObject("Room_" + std::to_string(id) + " _ColliderGO");
  go.transform().setPosition({static_cast<float>(position.x), static_cast<float>(position.y), 0});
  go.transform().setParent(&parent, true);
  auto& box = go.addComponent<eng::BoxCollider2D>();
  box.size = {static_cast<float>(width), static_cast<float>(breadth)};
  // The box is centred on its offset: width 4 and breadth 6 give (2, 3).
  box.offset = {static_cast<float>(width) / 2, static_cast<float>(breadth) / 2};
  return box;
}

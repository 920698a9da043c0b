#include "generation/Room.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"

namespace {
// "Room_<id> _ColliderGO", written into its string once: a level names a
// marker per room, and joining the pieces moved and regrew the string twice.
std::string markerName(int id) {
  constexpr std::string_view kHead = "Room_", kTail = " _ColliderGO";
  char digits[16];
  const std::size_t n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, id).ptr - digits);
  std::string name(kHead.size() + n + kTail.size(), '\0');
  kHead.copy(name.data(), kHead.size());
  std::copy_n(digits, n, name.data() + kHead.size());
  kTail.copy(name.data() + kHead.size() + n, kTail.size());
  return name;
}
}  // namespace

eng::BoxCollider2D& Room::CreateRoomCollider(eng::Transform& parent) const {
  eng::SceneObject& go = eng::createObject(markerName(id));
  go.transform().setPosition({static_cast<float>(position.x), static_cast<float>(position.y), 0});
  go.transform().setParent(&parent, true);
  auto& box = go.addComponent<eng::BoxCollider2D>();
  box.size = {static_cast<float>(width), static_cast<float>(breadth)};
  box.offset = {static_cast<float>(width) / 2, static_cast<float>(breadth) / 2};
  return box;
}

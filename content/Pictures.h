#pragma once
// The game's pictures for menus and the loading scene: small sprites drawn
// in code (the game ships no image files), found by name. Data files name
// them ("levelImage": "arena_sand"); the loaders refuse unknown names.
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content {

// Every picture name, in a fixed order.
const std::vector<std::string>& pictureNames();
bool hasPicture(const std::string& name);
// The picture of that name (made once, then shared), or nullptr.
eng::SpritePtr picture(const std::string& name);

}  // namespace content

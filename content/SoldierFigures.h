#pragma once
// The eight soldiers of the character choice as greybox figures: a body of
// primitives in each soldier's colours, with its own headgear and weapon.
// They stand in until the animated greybox humanoid can take their place;
// the soldier names and their order are the game's fixed ones.
#include <array>
#include <string>

#include "engine/math/Vec.h"

namespace eng {
class SceneObject;
}

namespace content {

struct SoldierLook {
  const char* name;  // the stored name ("gunner", ...)
  eng::Color uniform;
  eng::Color trim;
  int headgear;  // 0 helmet, 1 cap, 2 beret, 3 hood
  int weapon;    // 0 rifle, 1 heavy gun, 2 tank on the back, 3 pistol
};

// In the order of the eight names.
const std::array<SoldierLook, 8>& soldierLooks();

// A figure about 1.8 units tall standing on its object's origin, facing +z,
// as a child of `parent`.
eng::SceneObject& buildSoldierFigure(eng::SceneObject& parent, const SoldierLook& look);
// The soldier's second object in a level: a banner in its colours above the
// arena's gate, shown with the figure.
eng::SceneObject& buildSoldierBanner(eng::SceneObject& parent, const SoldierLook& look);

}  // namespace content

#pragma once
// What every level scene carries besides its own content: the pause menu
// with its captions wired, a screen fader that opens the scene from black,
// and the chosen soldier (ChoiseCharcter over the eight soldiers' pairs:
// the greybox soldier at `soldierSpot` and its banner at `bannerSpot`).
#include "engine/math/Vec.h"

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace content {

// The pause menu and its captions, and an event system if the scene has none
// (whose keys then move the focus only while the menu is open).
void addPauseMenu(eng::Engine& engine);
// The soldiers' sixteen objects (all off) under one object with ChoiseCharcter.
eng::SceneObject& addChosenSoldier(eng::Engine& engine, eng::Vec3 soldierSpot, eng::Vec3 bannerSpot);

}  // namespace content

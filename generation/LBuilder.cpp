/*
 * Empties a layout builder's object by destroying the scene object of each child.
 */
#include "generation/LBuilder.h"

#include "engine/core/Engine.h"

void LBuilder::ClearLevel() {
  auto& children = transform().children();
  for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i)
    eng::destroy(&children[static_cast<std::size_t>(i)]->sceneObject());
}

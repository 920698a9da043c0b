/*
 * Builds a banner of three parts under a new child of the given parent, its origin at the foot of
 * the pole.
 */
#include "content/SoldierBanner.h"

#include <string>

#include "content/GreyboxKit.h"
#include "content/Humanoid.h"
#include "engine/core/Engine.h"

namespace content {

eng::SceneObject& buildSoldierBanner(eng::SceneObject& parent, const HumanoidDescription& soldier) {
  namespace gb = greybox;
  using eng::PrimitiveType;
  eng::SceneObject& root = parent.engine().createObject("Banner " + soldier.name, &parent.transform());
  // Cloth and stripe paints carry the soldier's name because their colours differ; the pole's
  // paint name is common to all banners.
  const std::string paint = "Banner/" + soldier.name;
  gb::addPart(root, "Pole",
              gb::piece({PrimitiveType::Cylinder, {0.12f, 4.0f, 0.12f}, {0, 2.0f, 0}},
                        gb::paint("Banner/pole", {0.28f, 0.29f, 0.32f, 1})));
  gb::addPart(root, "Cloth",
              gb::piece({PrimitiveType::Box, {1.2f, 1.6f, 0.05f}, {0.66f, 3.1f, 0}}, gb::paint(paint + "/cloth", soldier.colours.top)));
  // Slightly thicker than the cloth, 0.06 against 0.05, so it stands out by 0.005 on both faces.
  gb::addPart(root, "Stripe",
              gb::piece({PrimitiveType::Box, {1.2f, 0.3f, 0.06f}, {0.66f, 3.1f, 0}},
                        gb::paint(paint + "/stripe", soldier.colours.accent)));
  return root;
}

}  // namespace content

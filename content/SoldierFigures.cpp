/*
 * Builds simple standing soldiers and matching banners out of primitive shapes, from a fixed table
 * of looks. Both builders create a root under the given parent and add parts to it through one
 * helper, which pairs a shape with a named paint. Figure and banner use the same paint names for a
 * soldier, so their colours must come from the same look.
 */
#include "content/SoldierFigures.h"

#include "content/GreyboxKit.h"
#include "engine/core/Engine.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;
namespace gb = greybox;

const Color kSkin{0.90f, 0.75f, 0.62f, 1};
const Color kMetal{0.28f, 0.29f, 0.32f, 1};

// The paint name and the colour travel together: callers use one colour for each name, so a name
// does not stand for two colours.
eng::SceneObject& part(eng::SceneObject& parent, const std::string& name, PrimitiveType type, Vec3 size, Vec3 centre,
                       const std::string& paintName, Color c) {
  return gb::addPart(parent, name, gb::piece({type, size, centre}, gb::paint(paintName, c)));
}

}  // namespace

const std::array<SoldierLook, 8>& soldierLooks() {
  // Built on the first call and kept until the program ends, so references to the entries stay
  // valid. The size of eight is also part of the return type, and another soldier means changing
  // both.
  static const std::array<SoldierLook, 8> looks = {{
      {"gunner", {0.36f, 0.42f, 0.26f, 1}, {0.80f, 0.62f, 0.25f, 1}, 0, 1},
      {"engineer", {0.78f, 0.55f, 0.20f, 1}, {0.25f, 0.25f, 0.28f, 1}, 1, 3},
      {"flammer", {0.55f, 0.22f, 0.18f, 1}, {0.95f, 0.55f, 0.15f, 1}, 3, 2},
      {"infantry", {0.40f, 0.48f, 0.36f, 1}, {0.30f, 0.34f, 0.26f, 1}, 0, 0},
      {"medic", {0.90f, 0.90f, 0.88f, 1}, {0.80f, 0.15f, 0.15f, 1}, 1, 3},
      {"officer", {0.20f, 0.24f, 0.40f, 1}, {0.90f, 0.80f, 0.35f, 1}, 2, 3},
      {"scout", {0.55f, 0.50f, 0.36f, 1}, {0.30f, 0.45f, 0.30f, 1}, 3, 0},
      {"sniper", {0.26f, 0.30f, 0.24f, 1}, {0.15f, 0.15f, 0.15f, 1}, 3, 0},
  }};
  return looks;
}

// The origin is on the ground between the feet, and positive z is the front. The parts overlap a
// little in height, so no gaps show between them.
eng::SceneObject& buildSoldierFigure(eng::SceneObject& parent, const SoldierLook& look) {
  eng::SceneObject& root = parent.engine().createObject(std::string("Soldier ") + look.name, &parent.transform());
  // Uniform and trim names include the soldier's name, while skin and metal are shared by all
  // figures.
  const std::string u = std::string("Soldier ") + look.name + " uniform";
  const std::string t = std::string("Soldier ") + look.name + " trim";
  part(root, "LeftLeg", PrimitiveType::Capsule, {0.22f, 0.85f, 0.22f}, {-0.13f, 0.45f, 0}, u, look.uniform);
  part(root, "RightLeg", PrimitiveType::Capsule, {0.22f, 0.85f, 0.22f}, {0.13f, 0.45f, 0}, u, look.uniform);
  part(root, "Body", PrimitiveType::Box, {0.50f, 0.62f, 0.30f}, {0, 1.14f, 0}, u, look.uniform);
  // 0.02 wider and deeper than the body, so it stands out by 0.01 on each side and hides where
  // legs and body meet.
  part(root, "Belt", PrimitiveType::Box, {0.52f, 0.08f, 0.32f}, {0, 0.86f, 0}, t, look.trim);
  part(root, "LeftArm", PrimitiveType::Capsule, {0.16f, 0.62f, 0.16f}, {-0.34f, 1.10f, 0.02f}, u, look.uniform);
  part(root, "RightArm", PrimitiveType::Capsule, {0.16f, 0.62f, 0.16f}, {0.34f, 1.10f, 0.02f}, u, look.uniform);
  part(root, "Head", PrimitiveType::Sphere, {0.28f, 0.30f, 0.28f}, {0, 1.62f, 0}, "Soldier skin", kSkin);
  // Values other than 0, 1 and 2 end in the hood, so an unknown number still gives a complete
  // figure.
  switch (look.headgear) {
    case 0:
      part(root, "Helmet", PrimitiveType::Sphere, {0.34f, 0.22f, 0.34f}, {0, 1.72f, 0}, t, look.trim);
      break;
    case 1:
      part(root, "Cap", PrimitiveType::Cylinder, {0.31f, 0.10f, 0.31f}, {0, 1.76f, 0}, t, look.trim);
      // Moved forward by 0.17, so that it sticks out over the face.
      part(root, "Peak", PrimitiveType::Box, {0.22f, 0.03f, 0.14f}, {0, 1.72f, 0.17f}, t, look.trim);
      break;
    case 2:
      part(root, "Beret", PrimitiveType::Cylinder, {0.34f, 0.07f, 0.30f}, {0.04f, 1.77f, 0}, t, look.trim);
      break;
    default:
      // The only headgear in the uniform's colour; it is larger than the head and set slightly
      // back.
      part(root, "Hood", PrimitiveType::Sphere, {0.36f, 0.34f, 0.36f}, {0, 1.66f, -0.03f}, u, look.uniform);
      break;
  }
  // As with the headgear, a number without its own case gets the default, here the pistol.
  switch (look.weapon) {
    case 0:
      part(root, "Rifle", PrimitiveType::Box, {0.07f, 0.10f, 0.95f}, {0.30f, 1.05f, 0.32f}, "Soldier metal", kMetal);
      break;
    case 1:
      part(root, "HeavyGun", PrimitiveType::Box, {0.16f, 0.20f, 0.85f}, {0.30f, 1.00f, 0.30f}, "Soldier metal", kMetal);
      break;
    case 2:
      // Worn on the back, at negative z, while the nozzle is held in front on the right.
      part(root, "Tank", PrimitiveType::Capsule, {0.22f, 0.50f, 0.22f}, {0, 1.15f, -0.26f}, t, look.trim);
      part(root, "Nozzle", PrimitiveType::Box, {0.07f, 0.07f, 0.60f}, {0.30f, 1.00f, 0.25f}, "Soldier metal", kMetal);
      break;
    default:
      part(root, "Pistol", PrimitiveType::Box, {0.06f, 0.14f, 0.26f}, {0.34f, 0.80f, 0.10f}, "Soldier metal", kMetal);
      break;
  }
  return root;
}

// An overload that takes a look instead of a humanoid description.
eng::SceneObject& buildSoldierBanner(eng::SceneObject& parent, const SoldierLook& look) {
  eng::SceneObject& root = parent.engine().createObject(std::string("Banner ") + look.name, &parent.transform());
  part(root, "Pole", PrimitiveType::Cylinder, {0.12f, 4.0f, 0.12f}, {0, 2.0f, 0}, "Soldier metal", kMetal);
  // With a width of 1.2 and its centre at 0.66, the cloth starts at x = 0.06, right at the surface
  // of the pole of 0.12 diameter.
  part(root, "Cloth", PrimitiveType::Box, {1.2f, 1.6f, 0.05f}, {0.66f, 3.1f, 0},
       std::string("Soldier ") + look.name + " uniform", look.uniform);
  // At the cloth's centre but 0.01 thicker, so that the stripe is visible from both sides.
  part(root, "Stripe", PrimitiveType::Box, {1.2f, 0.3f, 0.06f}, {0.66f, 3.1f, 0},
       std::string("Soldier ") + look.name + " trim", look.trim);
  return root;
}

}  // namespace content

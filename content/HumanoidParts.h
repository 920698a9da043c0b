#pragma once
// Pieces the humanoid's builders share: the skeleton's measures, shapes and
// paints, and the gear builders (headgear, guns, melee weapons).
#include <string>

#include "content/GreyboxKit.h"
#include "content/Humanoid.h"

namespace content::humanoid {

// Bone lengths of the skeleton (see Humanoid.h), in units.
inline constexpr float kHipsHeight = 0.95f;
inline constexpr float kUpperArm = 0.29f;
inline constexpr float kLowerArm = 0.27f;
inline constexpr float kUpperLeg = 0.42f;
inline constexpr float kLowerLeg = 0.41f;

inline greybox::Shape box(eng::Vec3 size, eng::Vec3 center = {}) { return {eng::PrimitiveType::Box, size, center}; }
inline greybox::Shape capsule(eng::Vec3 size, eng::Vec3 center = {}) { return {eng::PrimitiveType::Capsule, size, center}; }
inline greybox::Shape sphere(eng::Vec3 size, eng::Vec3 center = {}) { return {eng::PrimitiveType::Sphere, size, center}; }
inline greybox::Shape cylinder(eng::Vec3 size, eng::Vec3 center = {}) { return {eng::PrimitiveType::Cylinder, size, center}; }
inline greybox::Shape cone(eng::Vec3 size, eng::Vec3 center = {}) { return {eng::PrimitiveType::Cone, size, center}; }

// One material per colour (and glow): the parts of every character that
// share a colour share a material, so they are drawn together.
eng::MaterialHandle paintOf(eng::Color c, eng::Color glow = {0, 0, 0, 1});

// A child of `parent` at a local placement carrying one shape.
eng::SceneObject& addShape(eng::SceneObject& parent, const std::string& name, const greybox::Shape& shape,
                           const eng::MaterialHandle& material, eng::Vec3 localPosition = {},
                           eng::Vec3 localEuler = {});

void addHeadgear(eng::SceneObject& head, const HumanoidDescription& d);
// The gun with its aim pivot, grips and hints, under the character's root.
void addGun(eng::SceneObject& root, const HumanoidDescription& d);
// A melee weapon in the right hand and a shield on the left forearm.
void addMeleeWeapon(eng::SceneObject& rightHand, eng::SceneObject& leftLowerArm, const HumanoidDescription& d);

}  // namespace content::humanoid

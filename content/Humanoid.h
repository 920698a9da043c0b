#pragma once
// The greybox humanoid: a skeleton of named bones drawn with primitives,
// built in code from a small description (colours, headgear, weapon), with
// an Animator playing the procedural clips of its kind.
//
// The skeleton, with the character standing on its root's origin and facing
// +z (right is +x), about 1.8 units tall. Every bone is named after its
// eng::HumanBone and faces +z at rest; the arms and legs hang straight down:
//
//   Hips (0.95 up) - Spine - Chest - Neck - Head - LeftEye, RightEye
//                            Chest - LeftShoulder - LeftUpperArm - LeftLowerArm - LeftHand
//                            Chest - RightShoulder - ... - RightHand
//   Hips - LeftUpperLeg - LeftLowerLeg - LeftFoot, and the same on the right
//
// Each bone's meshes hang on child objects named "<bone>Mesh" (and a few
// more for gear), so the bones themselves carry only their placement.
//
// A gun is held with both hands: it hangs on "AimPivot" (a child of the
// root at the right shoulder, turned to aim) under "GunHolder" (whose local
// position a recoil may kick), with "Barrel" at the muzzle facing along the
// shot, "MuzzleFlash" (inactive) in front of it, the hand grips
// "RightHandTarget" and "LeftHandTarget" on the gun and the elbow hints
// "RightElbowTarget" and "LeftElbowTarget" beside it. GunGrip pins
// the hands there. Melee weapons hang from the right hand ("WeaponHolder");
// shields from the left forearm.
#include <string>

#include "engine/math/Vec.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace content {

enum class Headgear { None, Helmet, Cap, Beret, Hood, GasMask, Bandana, RobotDome };

enum class Weapon {
  None,
  Rifle,
  Carbine,
  MachineGun,
  Shotgun,
  Flamethrower,
  SniperRifle,
  Axe,
  Spear,
  SpearAndShield,
  SwordAndShield,
};
// True for the guns, which are held with both hands on the aim pivot.
bool isGun(Weapon w);

// Which animation controller the humanoid gets.
enum class HumanoidKind {
  Soldier,  // locomotion by "Forward"/"Turn", strafing by "hSpeed"/"vSpeed" while "Shooting"
  Robot,    // locomotion by "Forward"/"Turn"; triggers "Attack", "GetDamage", "Die"
  Preview,  // the weapon preview's triggers: "Run", "Walk", "Idle", "Atack_0"...
};

struct ColourScheme {
  eng::Color skin{0.87f, 0.70f, 0.56f, 1};
  eng::Color top{0.35f, 0.42f, 0.28f, 1};     // shirt, jacket, sleeves
  eng::Color bottom{0.30f, 0.34f, 0.24f, 1};  // trousers
  eng::Color boots{0.18f, 0.15f, 0.12f, 1};
  eng::Color gear{0.28f, 0.32f, 0.22f, 1};    // helmet, vest, pouches
  eng::Color accent{0.75f, 0.65f, 0.35f, 1};  // a band, a badge, a stripe
};

struct HumanoidDescription {
  std::string name;  // the character's name (a soldier's as the character choice stores it)
  ColourScheme colours;
  Headgear headgear = Headgear::None;
  Weapon weapon = Weapon::None;
  bool robot = false;  // boxy limbs, a metal head with glowing eyes
  // The walks and runs call "Footstep" on the character's behaviours at
  // each footfall (a behaviour registers that call to make the sound).
  bool footstepEvents = false;
};

// Builds the humanoid into `root` (which stays where it is): skeleton,
// meshes, gear, an Animator with the kind's controller and the avatar, and a
// GunGrip when it carries a gun. Returns the animator.
eng::Animator& buildHumanoid(eng::SceneObject& root, const HumanoidDescription& description, HumanoidKind kind);

}  // namespace content

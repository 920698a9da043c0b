// Headgear, guns and melee weapons of the greybox humanoid.
#include "content/HumanoidParts.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace content::humanoid {
namespace {

using eng::Color;
using eng::Vec3;

// Primitive cylinders and cones stand along y; turned by this they lie along +z.
constexpr Vec3 kAlongZ{90, 0, 0};

const Color kGunMetal{0.14f, 0.14f, 0.16f, 1};
const Color kSteel{0.62f, 0.64f, 0.68f, 1};
const Color kWood{0.45f, 0.30f, 0.17f, 1};
const Color kFlash{1.0f, 0.85f, 0.35f, 1};

// The measures addGun builds a gun from. Only lengths and widths are stored here; positions such
// as the barrel's centre and the muzzle are worked out from them, so changing one number moves the
// parts that depend on it.
struct GunSpec {
  float bodyLength;   // receiver, from just behind the grip forward
  float bodyHeight;
  float barrelLength;
  float barrelWidth;
  float stockLength;
  float foregrip;  // where the left hand holds, forward of the grip
};

// The braces fill GunSpec in field order, so reordering the fields would silently change these
// numbers. The default row serves the rifle, which has no case of its own, and any weapon added
// without one.
GunSpec gunSpec(Weapon w) {
  switch (w) {
    case Weapon::Carbine: return {0.36f, 0.08f, 0.14f, 0.03f, 0.16f, 0.20f};
    case Weapon::MachineGun: return {0.55f, 0.12f, 0.32f, 0.05f, 0.20f, 0.26f};
    case Weapon::Shotgun: return {0.40f, 0.08f, 0.30f, 0.05f, 0.22f, 0.24f};
    case Weapon::Flamethrower: return {0.45f, 0.10f, 0.20f, 0.07f, 0.10f, 0.24f};
    case Weapon::SniperRifle: return {0.50f, 0.08f, 0.42f, 0.03f, 0.26f, 0.24f};
    default: return {0.44f, 0.09f, 0.22f, 0.035f, 0.22f, 0.24f};
  }
}

}  // namespace

// Offsets are measured from the head bone, so the gear follows the head. The switch has no
// default: a headgear value without a case adds nothing.
void addHeadgear(eng::SceneObject& head, const HumanoidDescription& d) {
  const auto gear = paintOf(d.colours.gear), accent = paintOf(d.colours.accent);
  switch (d.headgear) {
    case Headgear::None:
      break;
    case Headgear::Helmet:
      addShape(head, "Helmet", sphere({0.27f, 0.2f, 0.29f}, {0, 0.17f, 0}), gear);
      addShape(head, "HelmetRim", cylinder({0.29f, 0.02f, 0.31f}, {0, 0.145f, 0}), gear);
      break;
    case Headgear::Cap:
      addShape(head, "Cap", cylinder({0.23f, 0.07f, 0.24f}, {0, 0.2f, 0}), gear);
      addShape(head, "CapVisor", box({0.17f, 0.02f, 0.09f}, {0, 0.175f, 0.14f}), gear);
      break;
    case Headgear::Beret:
      // The shape carries the offset and the part itself is turned -8 degrees about z, which gives
      // the beret its sideways slant.
      addShape(head, "Beret", sphere({0.26f, 0.07f, 0.25f}, {0.02f, 0.22f, -0.01f}), accent, {}, {0, 0, -8});
      break;
    case Headgear::Hood:
      addShape(head, "Hood", sphere({0.27f, 0.29f, 0.27f}, {0, 0.12f, -0.03f}), gear);
      break;
    case Headgear::GasMask:
      addShape(head, "Helmet", sphere({0.27f, 0.2f, 0.29f}, {0, 0.17f, 0}), gear);
      addShape(head, "Mask", box({0.15f, 0.1f, 0.07f}, {0, 0.06f, 0.11f}), paintOf({0.12f, 0.12f, 0.12f, 1}));
      // Turned parts take their place from the local position, not the shape's centre. The
      // filter's 0.06 height becomes depth, z 0.13 to 0.19, so it sinks 0.015 into the mask, whose
      // front is at 0.145.
      addShape(head, "Filter", cylinder({0.07f, 0.06f, 0.07f}), paintOf({0.12f, 0.12f, 0.12f, 1}),
               {0, 0.04f, 0.16f}, kAlongZ);
      break;
    case Headgear::Bandana:
      addShape(head, "Bandana", cylinder({0.235f, 0.05f, 0.245f}, {0, 0.17f, 0}), accent);
      break;
    case Headgear::RobotDome:
      addShape(head, "Dome", sphere({0.2f, 0.1f, 0.2f}, {0, 0.21f, 0}), gear);
      addShape(head, "Antenna", cylinder({0.02f, 0.16f, 0.02f}, {0.07f, 0.3f, 0}), gear);
      // The antenna's top is at 0.3 + 0.08 = 0.38 and the tip is centred at 0.39 with radius
      // 0.025, so the two overlap. Passing the accent as glow too makes the tip shine.
      addShape(head, "AntennaTip", sphere({0.05f, 0.05f, 0.05f}, {0.07f, 0.39f, 0}),
               paintOf(d.colours.accent, d.colours.accent));
      break;
  }
}

// Builds the chain root, AimPivot, GunHolder, Gun, Barrel, so that turning the pivot swings the
// gun, its muzzle and the hand targets together. The bones must already exist, because the
// flamethrower's tanks hang from the chest.
void addGun(eng::SceneObject& root, const HumanoidDescription& d) {
  eng::Engine& engine = root.engine();
  const GunSpec g = gunSpec(d.weapon);
  const auto metal = greybox::paint("Humanoid/gun/metal", kGunMetal);
  const auto wood = greybox::paint("Humanoid/gun/wood", kWood);

  eng::SceneObject& pivot = engine.createObject("AimPivot", &root.transform());
  // The pivot hangs from the root, not from a bone, so bone animation does not carry it. Its
  // height of 1.36 is just below the upper arm joints, at 0.95 + 0.10 + 0.18 + 0.18 = 1.41 in the
  // unposed skeleton.
  pivot.transform().setLocalPosition({0.09f, 1.36f, 0.02f});
  eng::SceneObject& holder = engine.createObject("GunHolder", &pivot.transform());
  holder.transform().setLocalPosition({0, -0.08f, 0.22f});
  eng::SceneObject& gun = engine.createObject("Gun", &holder.transform());

  // The grip sits at the holder's origin; the gun runs along +z.
  addShape(gun, "Body", box({0.06f, g.bodyHeight, g.bodyLength}, {0, 0.03f, g.bodyLength * 0.5f - 0.08f}), metal);
  addShape(gun, "Grip", box({0.04f, 0.11f, 0.05f}, {0, -0.04f, -0.01f}), metal, {}, {-15, 0, 0});
  // The receiver's rear face is at z -0.08, and the stock starts there and runs back. For the
  // default 0.22 stock the centre is -0.19 and the far end -0.30.
  addShape(gun, "Stock", box({0.05f, 0.1f, g.stockLength}, {0, 0.0f, -0.08f - g.stockLength * 0.5f}), wood);
  addShape(gun, "Handguard", box({0.065f, 0.06f, 0.18f}, {0, 0.01f, g.foregrip}), wood);
  // Front face of the receiver, from which the barrel and its attachments are placed. With the
  // default sizes it is 0.44 - 0.08 = 0.36, the barrel's centre is 0.36 + 0.11 = 0.47 and the
  // muzzle is at 0.58.
  const float front = g.bodyLength - 0.08f;
  addShape(gun, "BarrelMesh", cylinder({g.barrelWidth, g.barrelLength, g.barrelWidth}), metal,
           {0, 0.04f, front + g.barrelLength * 0.5f}, kAlongZ);
  switch (d.weapon) {
    case Weapon::MachineGun:
      addShape(gun, "Ammo", box({0.1f, 0.12f, 0.1f}, {0.07f, -0.03f, 0.12f}), paintOf(d.colours.gear));
      break;
    case Weapon::Shotgun:
      addShape(gun, "Pump", box({0.07f, 0.05f, 0.12f}, {0, -0.02f, front + 0.1f}), wood);
      break;
    case Weapon::SniperRifle:
      addShape(gun, "Scope", cylinder({0.045f, 0.22f, 0.045f}), metal, {0, 0.11f, 0.12f}, kAlongZ);
      break;
    case Weapon::Flamethrower:
      // Centred 0.04 past the barrel's end with a length of 0.1, so it starts 0.01 inside the
      // barrel and leaves no gap.
      addShape(gun, "Nozzle", cone({0.09f, 0.1f, 0.09f}), metal, {0, 0.04f, front + g.barrelLength + 0.04f}, kAlongZ);
      // The tanks are worn on the back, so they hang from the chest instead of the gun. If no
      // "Chest" is found they are left out and the gun is still built.
      if (eng::Transform* chest = root.transform().find("Chest"))
        for (float x : {-0.08f, 0.08f})
          addShape(chest->sceneObject(), "Tank", capsule({0.12f, 0.42f, 0.12f}), paintOf(d.colours.accent),
                   {x, 0.08f, -0.2f});
      break;
    default:
      break;
  }

  // An empty object marking the muzzle, distinct from the visible "BarrelMesh".
  eng::SceneObject& barrel = engine.createObject("Barrel", &gun.transform());
  barrel.transform().setLocalPosition({0, 0.04f, front + g.barrelLength});
  // The cone is 0.18 long and centred 0.09 ahead, so it begins exactly at the muzzle.
  eng::SceneObject& flash = addShape(barrel, "MuzzleFlash", cone({0.12f, 0.18f, 0.12f}),
                                     greybox::paint("Humanoid/gun/flash", kFlash, kFlash), {0, 0, 0.09f}, kAlongZ);
  // Hidden until something switches it on.
  flash.setActive(false);

  // Hand grips (wrists just behind the grip and under the handguard, the
  // fingers forward) and elbow hints out to the sides and down.
  eng::SceneObject& rightGrip = engine.createObject("RightHandTarget", &gun.transform());
  rightGrip.transform().setLocalPosition({0.01f, -0.05f, -0.05f});
  rightGrip.transform().setLocalEulerAngles({-80, 0, 0});
  eng::SceneObject& leftGrip = engine.createObject("LeftHandTarget", &gun.transform());
  // Follows foregrip, so the left hand moves with the handguard: the wrist sits 0.01 behind the
  // handguard's rear edge, which is at foregrip - 0.09.
  leftGrip.transform().setLocalPosition({-0.02f, -0.04f, g.foregrip - 0.1f});
  leftGrip.transform().setLocalEulerAngles({-80, 0, 20});
  // The elbow hints hang from the pivot, so they turn with the aim but do not move if only the
  // holder or gun is shifted.
  engine.createObject("RightElbowTarget", &pivot.transform()).transform().setLocalPosition({0.4f, -0.45f, -0.2f});
  engine.createObject("LeftElbowTarget", &pivot.transform()).transform().setLocalPosition({-0.45f, -0.5f, 0.1f});
}

// Unlike a gun, a melee weapon hangs from the hand bone and goes wherever the animation takes it.
// A weapon without a case here gets an empty holder.
void addMeleeWeapon(eng::SceneObject& rightHand, eng::SceneObject& leftLowerArm, const HumanoidDescription& d) {
  eng::Engine& engine = rightHand.engine();
  const auto steel = greybox::paint("Humanoid/melee/steel", kSteel);
  // The same key and colour as addGun's wood; change both together.
  const auto wood = greybox::paint("Humanoid/gun/wood", kWood);
  // The handle passes through the fist along the hand's forward axis.
  eng::SceneObject& holder = engine.createObject("WeaponHolder", &rightHand.transform());
  holder.transform().setLocalPosition({0, -0.06f, 0});
  switch (d.weapon) {
    case Weapon::Axe:
      addShape(holder, "Handle", cylinder({0.04f, 0.75f, 0.04f}), wood, {0, 0, 0.2f}, kAlongZ);
      addShape(holder, "AxeHead", box({0.03f, 0.2f, 0.15f}, {0, -0.08f, 0}), steel, {0, 0, 0.52f});
      break;
    case Weapon::Spear:
    case Weapon::SpearAndShield:
      // The shaft spans z -0.6 to 1.1 and the tip starts at 1.09, so they overlap by 0.01.
      // Lengthening the shaft means moving the tip.
      addShape(holder, "Shaft", cylinder({0.035f, 1.7f, 0.035f}), wood, {0, 0, 0.25f}, kAlongZ);
      addShape(holder, "Tip", cone({0.07f, 0.2f, 0.07f}), steel, {0, 0, 1.19f}, kAlongZ);
      break;
    case Weapon::SwordAndShield:
      // Hilt, guard and blade follow one another along z: -0.06 to 0.10, 0.09 to 0.13, and 0.13 to
      // 0.85.
      addShape(holder, "Hilt", cylinder({0.04f, 0.16f, 0.04f}), wood, {0, 0, 0.02f}, kAlongZ);
      addShape(holder, "Guard", box({0.2f, 0.04f, 0.04f}, {0, 0, 0.11f}), steel);
      addShape(holder, "Blade", box({0.06f, 0.015f, 0.72f}, {0, 0, 0.49f}), steel);
      break;
    default:
      break;
  }
  // Tested apart from the switch because two weapons share the same shield, whatever the right
  // hand holds.
  if (d.weapon == Weapon::SpearAndShield || d.weapon == Weapon::SwordAndShield) {
    // The quarter turn about z lays the disc's axis along x, so its flat face points out to the
    // left. At y -0.14 it sits about halfway down the 0.27 forearm.
    addShape(leftLowerArm, "Shield", cylinder({0.55f, 0.05f, 0.55f}), paintOf(d.colours.gear),
             {-0.09f, -0.14f, 0}, {0, 0, 90});
    addShape(leftLowerArm, "ShieldBoss", sphere({0.12f, 0.12f, 0.12f}), steel, {-0.12f, -0.14f, 0});
  }
}

}  // namespace content::humanoid

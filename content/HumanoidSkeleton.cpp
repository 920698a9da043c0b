// The humanoid's skeleton and body meshes, and its assembly with gear,
// animator, avatar and gun grip.
#include <cstdio>
#include <memory>

#include "content/HumanoidControllers.h"
#include "play/GunGrip.h"
#include "content/HumanoidParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Assembles a complete humanoid under a given root: nested bone objects first, then simple shapes
// hung on them, then gear, and last the components that animate it. buildHumanoid drives this,
// keeping the bones in an array indexed by HumanBone that the body builders read, so the skeleton
// has to be finished before any mesh is added. paintOf and addShape are the common tools of the
// body and gear builders. isGun picks the gun or melee path and decides whether a GunGrip is
// added; a new gun missing from its list would be treated as a melee weapon.
bool isGun(Weapon w) {
  switch (w) {
    case Weapon::Rifle:
    case Weapon::Carbine:
    case Weapon::MachineGun:
    case Weapon::Shotgun:
    case Weapon::Flamethrower:
    case Weapon::SniperRifle:
      return true;
    default:
      return false;
  }
}

namespace humanoid {

// The key is the colour and glow written to three decimals, so equal colours give equal keys.
// Colours that differ only beyond the third decimal share a key too, and the glow's alpha is not
// part of it.
eng::MaterialHandle paintOf(eng::Color c, eng::Color glow) {
  // Components between 0 and 1 take five characters each, which makes a key of 50 characters, well
  // within the buffer. snprintf would cut off a longer key, and two cut keys could then coincide.
  char key[96];
  std::snprintf(key, sizeof key, "Humanoid/%.3f,%.3f,%.3f,%.3f/%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a, glow.r, glow.g,
                glow.b);
  return greybox::paint(key, c, glow);
}

// Adds the shape as a new child object, so turning or hiding the part leaves the parent alone. The
// child is returned for callers that need it, as addGun does to hide the muzzle flash.
eng::SceneObject& addShape(eng::SceneObject& parent, const std::string& name, const greybox::Shape& shape,
                           const eng::MaterialHandle& material, eng::Vec3 localPosition, eng::Vec3 localEuler) {
  // Small round parts, many on screen: ten segments round are plenty.
  eng::SceneObject& o = greybox::addPart(parent, name, greybox::piece(shape, material, 10));
  o.transform().setLocalPosition(localPosition);
  o.transform().setLocalEulerAngles(localEuler);
  return o;
}

namespace {

using eng::HumanBone;
using eng::Vec3;

// One row of the skeleton table. Only positions are given, so the bones start unrotated and the
// arms hang straight down. Down a leg the heights run 0.95 - 0.04 - 0.42 - 0.41 = 0.08, which
// leaves the ankle 0.08 above the root's origin.
struct BoneSpec {
  HumanBone bone;
  HumanBone parent;  // Count: the character's root
  Vec3 position;     // from the parent
};

// Parents come before their children.
constexpr BoneSpec kBones[] = {
    {HumanBone::Hips, HumanBone::Count, {0, kHipsHeight, 0}},
    {HumanBone::Spine, HumanBone::Hips, {0, 0.10f, 0}},
    {HumanBone::Chest, HumanBone::Spine, {0, 0.18f, 0}},
    {HumanBone::Neck, HumanBone::Chest, {0, 0.24f, 0}},
    {HumanBone::Head, HumanBone::Neck, {0, 0.08f, 0}},
    {HumanBone::LeftEye, HumanBone::Head, {-0.045f, 0.125f, 0.112f}},
    {HumanBone::RightEye, HumanBone::Head, {0.045f, 0.125f, 0.112f}},
    {HumanBone::LeftShoulder, HumanBone::Chest, {-0.07f, 0.18f, 0}},
    {HumanBone::LeftUpperArm, HumanBone::LeftShoulder, {-0.12f, 0, 0}},
    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm, {0, -kUpperArm, 0}},
    {HumanBone::LeftHand, HumanBone::LeftLowerArm, {0, -kLowerArm, 0}},
    {HumanBone::RightShoulder, HumanBone::Chest, {0.07f, 0.18f, 0}},
    {HumanBone::RightUpperArm, HumanBone::RightShoulder, {0.12f, 0, 0}},
    {HumanBone::RightLowerArm, HumanBone::RightUpperArm, {0, -kUpperArm, 0}},
    {HumanBone::RightHand, HumanBone::RightLowerArm, {0, -kLowerArm, 0}},
    {HumanBone::LeftUpperLeg, HumanBone::Hips, {-0.10f, -0.04f, 0}},
    {HumanBone::LeftLowerLeg, HumanBone::LeftUpperLeg, {0, -kUpperLeg, 0}},
    {HumanBone::LeftFoot, HumanBone::LeftLowerLeg, {0, -kLowerLeg, 0}},
    {HumanBone::RightUpperLeg, HumanBone::Hips, {0.10f, -0.04f, 0}},
    {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg, {0, -kUpperLeg, 0}},
    {HumanBone::RightFoot, HumanBone::RightLowerLeg, {0, -kLowerLeg, 0}},
};

// The suffix keeps a mesh's name apart from its bone's. Bones are referred to by name, in the
// avatar and in addGun's search for "Chest", so a mesh of the same name could be confused with
// one.
std::string meshName(HumanBone b) { return std::string(eng::humanBoneName(b)) + "Mesh"; }

// A person's body: rounded limbs, a vest over the chest, boots.
void addPersonMeshes(eng::SceneObject* bones[], const HumanoidDescription& d) {
  const ColourScheme& c = d.colours;
  const auto skin = paintOf(c.skin), top = paintOf(c.top), bottom = paintOf(c.bottom),
             boots = paintOf(c.boots), gear = paintOf(c.gear),
             eyes = paintOf({0.08f, 0.08f, 0.1f, 1});
  // Dereferences without a null check, so a bone used here must have a row in kBones.
  auto at = [&](HumanBone b) -> eng::SceneObject& { return *bones[static_cast<std::size_t>(b)]; };
  addShape(at(HumanBone::Hips), meshName(HumanBone::Hips), box({0.34f, 0.17f, 0.21f}), bottom);
  addShape(at(HumanBone::Hips), "Belt", box({0.35f, 0.05f, 0.22f}, {0, 0.07f, 0}), gear);
  // Reaches from -0.02 to 0.18 above the spine bone, and the chest bone sits at 0.18, so the torso
  // boxes meet without a gap.
  addShape(at(HumanBone::Spine), meshName(HumanBone::Spine), box({0.31f, 0.2f, 0.19f}, {0, 0.08f, 0}), top);
  addShape(at(HumanBone::Chest), meshName(HumanBone::Chest), box({0.40f, 0.27f, 0.23f}, {0, 0.11f, 0}), top);
  // The chest's front is at z 0.115 and the vest spans 0.095 to 0.145, so it is partly sunk in and
  // stands out by 0.03. The badge then stands 0.015 proud of the vest.
  addShape(at(HumanBone::Chest), "Vest", box({0.34f, 0.22f, 0.05f}, {0, 0.09f, 0.12f}), gear);
  addShape(at(HumanBone::Chest), "Badge", box({0.06f, 0.05f, 0.02f}, {-0.1f, 0.16f, 0.15f}),
           paintOf(c.accent));
  addShape(at(HumanBone::Neck), meshName(HumanBone::Neck), cylinder({0.1f, 0.1f, 0.1f}, {0, 0.03f, 0}), skin);
  addShape(at(HumanBone::Head), meshName(HumanBone::Head), sphere({0.21f, 0.25f, 0.23f}, {0, 0.11f, 0.01f}), skin);
  for (HumanBone e : {HumanBone::LeftEye, HumanBone::RightEye})
    addShape(at(e), meshName(e), sphere({0.035f, 0.035f, 0.03f}, {0, 0, 0.008f}), eyes);
  // Left is negative x, so the sign moves each shoulder ball outward from its bone.
  for (HumanBone s : {HumanBone::LeftShoulder, HumanBone::RightShoulder})
    addShape(at(s), meshName(s), sphere({0.14f, 0.12f, 0.14f}, {s == HumanBone::LeftShoulder ? -0.08f : 0.08f, 0, 0}), top);
  // The capsule is 0.06 longer than the bone and centred on its middle, so it runs 0.03 past both
  // joints and covers them when the arm bends. The forearms and thighs do the same with 0.02 and
  // 0.04.
  for (HumanBone u : {HumanBone::LeftUpperArm, HumanBone::RightUpperArm})
    addShape(at(u), meshName(u), capsule({0.1f, kUpperArm + 0.06f, 0.1f}, {0, -kUpperArm * 0.5f, 0}), top);
  for (HumanBone l : {HumanBone::LeftLowerArm, HumanBone::RightLowerArm})
    addShape(at(l), meshName(l), capsule({0.085f, kLowerArm + 0.04f, 0.085f}, {0, -kLowerArm * 0.5f, 0}), top);
  for (HumanBone h : {HumanBone::LeftHand, HumanBone::RightHand})
    addShape(at(h), meshName(h), box({0.065f, 0.1f, 0.09f}, {0, -0.045f, 0.005f}), skin);
  for (HumanBone u : {HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg})
    addShape(at(u), meshName(u), capsule({0.15f, kUpperLeg + 0.08f, 0.15f}, {0, -kUpperLeg * 0.5f, 0}), bottom);
  for (HumanBone l : {HumanBone::LeftLowerLeg, HumanBone::RightLowerLeg}) {
    // Centred at 0.45 of the length instead of half, the shin ends about 0.02 above the ankle. The
    // boot covers that end, reaching from the ankle 0.16 upward.
    addShape(at(l), meshName(l), capsule({0.12f, kLowerLeg, 0.12f}, {0, -kLowerLeg * 0.45f, 0}), bottom);
    addShape(at(l), "Boot", cylinder({0.13f, 0.16f, 0.13f}, {0, -kLowerLeg + 0.08f, 0}), boots);
  }
  // The foot box reaches 0.08 below the ankle, which is exactly the ankle's height in the unposed
  // skeleton, so the soles rest at the root's level. Its centre is moved forward to make the toes
  // longer than the heel.
  for (HumanBone f : {HumanBone::LeftFoot, HumanBone::RightFoot})
    addShape(at(f), meshName(f), box({0.11f, 0.08f, 0.25f}, {0, -0.04f, 0.05f}), boots);
}

// A robot's body: boxes and joints of metal, glowing eyes.
void addRobotMeshes(eng::SceneObject* bones[], const HumanoidDescription& d) {
  const ColourScheme& c = d.colours;
  // The robot reads the same colour scheme in its own way: top colours the plates, bottom the
  // frame, gear the joints. The accent serves as both colour and glow for the eyes and the core.
  const auto plate = paintOf(c.top), frame = paintOf(c.bottom), joint = paintOf(c.gear),
             feet = paintOf(c.boots), glow = paintOf(c.accent, c.accent);
  auto at = [&](HumanBone b) -> eng::SceneObject& { return *bones[static_cast<std::size_t>(b)]; };
  addShape(at(HumanBone::Hips), meshName(HumanBone::Hips), box({0.36f, 0.16f, 0.22f}), frame);
  addShape(at(HumanBone::Spine), meshName(HumanBone::Spine), cylinder({0.16f, 0.1f, 0.16f}, {0, 0.09f, 0}), joint);
  addShape(at(HumanBone::Chest), meshName(HumanBone::Chest), box({0.46f, 0.32f, 0.28f}, {0, 0.1f, 0}), plate);
  // Centred on the chest's front face at z 0.14, so half of the flattened sphere shows.
  addShape(at(HumanBone::Chest), "Core", sphere({0.1f, 0.1f, 0.05f}, {0, 0.12f, 0.14f}), glow);
  addShape(at(HumanBone::Neck), meshName(HumanBone::Neck), cylinder({0.08f, 0.1f, 0.08f}, {0, 0.03f, 0}), joint);
  addShape(at(HumanBone::Head), meshName(HumanBone::Head), box({0.24f, 0.2f, 0.22f}, {0, 0.11f, 0}), plate);
  addShape(at(HumanBone::Head), "Visor", box({0.2f, 0.06f, 0.03f}, {0, 0.12f, 0.11f}), frame);
  // The eye bones lie at z 0.112 and the spheres reach 0.025 further, to 0.137, which puts them in
  // front of the visor's face at 0.125.
  for (HumanBone e : {HumanBone::LeftEye, HumanBone::RightEye})
    addShape(at(e), meshName(e), sphere({0.04f, 0.04f, 0.03f}, {0, 0, 0.01f}), glow);
  for (HumanBone s : {HumanBone::LeftShoulder, HumanBone::RightShoulder})
    addShape(at(s), meshName(s), box({0.16f, 0.14f, 0.18f}, {s == HumanBone::LeftShoulder ? -0.09f : 0.09f, 0.02f, 0}), plate);
  // Limb boxes are exactly as long as their bones, with no overlap at the ends as the person's
  // capsules have.
  for (HumanBone u : {HumanBone::LeftUpperArm, HumanBone::RightUpperArm})
    addShape(at(u), meshName(u), box({0.09f, kUpperArm, 0.09f}, {0, -kUpperArm * 0.5f, 0}), frame);
  for (HumanBone l : {HumanBone::LeftLowerArm, HumanBone::RightLowerArm}) {
    addShape(at(l), meshName(l), box({0.11f, kLowerArm, 0.11f}, {0, -kLowerArm * 0.5f, 0}), plate);
    // Centred on the lower arm's origin, the point the elbow turns about, so the ball stays in
    // place as the arm bends. The knees work the same way.
    addShape(at(l), "Elbow", sphere({0.1f, 0.1f, 0.1f}), joint);
  }
  for (HumanBone h : {HumanBone::LeftHand, HumanBone::RightHand})
    addShape(at(h), meshName(h), box({0.09f, 0.11f, 0.1f}, {0, -0.05f, 0}), joint);
  for (HumanBone u : {HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg})
    addShape(at(u), meshName(u), box({0.12f, kUpperLeg, 0.12f}, {0, -kUpperLeg * 0.5f, 0}), frame);
  for (HumanBone l : {HumanBone::LeftLowerLeg, HumanBone::RightLowerLeg}) {
    addShape(at(l), meshName(l), box({0.14f, kLowerLeg, 0.15f}, {0, -kLowerLeg * 0.5f, 0}), plate);
    addShape(at(l), "Knee", sphere({0.12f, 0.12f, 0.12f}), joint);
  }
  for (HumanBone f : {HumanBone::LeftFoot, HumanBone::RightFoot})
    addShape(at(f), meshName(f), box({0.14f, 0.08f, 0.27f}, {0, -0.04f, 0.05f}), feet);
}

}  // namespace
}  // namespace humanoid

// Call it once per root, since another call would add a second skeleton beside the first. The
// returned animator is a component of the root.
eng::Animator& buildHumanoid(eng::SceneObject& root, const HumanoidDescription& d, HumanoidKind kind) {
  using namespace humanoid;
  eng::Engine& engine = root.engine();
  // Starts out null throughout; a bone without a row in kBones stays null.
  eng::SceneObject* bones[eng::kHumanBoneCount] = {};
  auto avatar = std::make_shared<eng::HumanAvatar>();
  // A single pass is enough because a parent's pointer is stored before its children look it up. A
  // child listed above its parent would dereference null here.
  for (const BoneSpec& b : kBones) {
    eng::Transform* parent =
        b.parent == eng::HumanBone::Count ? &root.transform() : &bones[static_cast<std::size_t>(b.parent)]->transform();
    // The object gets the same name that the avatar records for this bone, so the two must stay
    // equal.
    eng::SceneObject& bone = engine.createObject(eng::humanBoneName(b.bone), parent);
    bone.transform().setLocalPosition(b.position);
    bones[static_cast<std::size_t>(b.bone)] = &bone;
    (*avatar)[b.bone] = eng::humanBoneName(b.bone);
  }
  if (d.robot)
    addRobotMeshes(bones, d);
  else
    addPersonMeshes(bones, d);
  // Goes on the head bone after either body, so people and robots share the same headgear.
  addHeadgear(*bones[static_cast<std::size_t>(eng::HumanBone::Head)], d);

  // Kept for the second test below, so the gun and its GunGrip are added together or not at all.
  const bool gun = isGun(d.weapon);
  if (gun)
    addGun(root, d);
  else if (d.weapon != Weapon::None)
    addMeleeWeapon(*bones[static_cast<std::size_t>(eng::HumanBone::RightHand)],
                   *bones[static_cast<std::size_t>(eng::HumanBone::LeftLowerArm)], d);

  // The controller depends on the weapon as well as the kind, so both should match the gear built
  // above.
  auto& animator = root.addComponent<eng::Animator>(humanoidController(kind, d.weapon, d.footstepEvents));
  animator.setAvatar(avatar);
  // Done last: addGun has by now created the pivot, hand targets and elbow hints under the root.
  if (gun) {
    auto& grip = root.addComponent<GunGrip>();
    grip.findMarkers();
  }
  return animator;
}

}  // namespace content

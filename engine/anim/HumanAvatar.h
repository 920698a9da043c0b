#pragma once
// The bones of a human skeleton that inverse kinematics and look-at work
// on, each named by its path from the animator's object. A skeleton may
// leave bones out (eyes, shoulders, chest); IK on a limb needs its three
// bones, look-at needs at least the head.
//
// The solvers rely on one convention: at rest every bone faces the
// character's forward (+z) with +y up, so a head's forward axis is its
// look direction.
#include <array>
#include <cstddef>
#include <string>

namespace eng {

enum class HumanBone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftEye,
  RightEye,
  LeftShoulder,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  Count
};
inline constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBone::Count);
const char* humanBoneName(HumanBone b);

// Ends of the four limbs, and the joints in their middle that hints steer.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };
inline constexpr std::size_t kIKGoalCount = 4;

struct HumanAvatar {
  std::array<std::string, kHumanBoneCount> paths{};
  std::string& operator[](HumanBone b) { return paths[static_cast<std::size_t>(b)]; }
  const std::string& operator[](HumanBone b) const { return paths[static_cast<std::size_t>(b)]; }
};

}  // namespace eng

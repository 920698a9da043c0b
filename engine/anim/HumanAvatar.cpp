/*
 * Gives a bone's name from a table indexed by enum value, so the table must keep the order of
 * HumanBone.
 */
#include "engine/anim/HumanAvatar.h"

namespace eng {

const char* humanBoneName(HumanBone b) {
  static const char* names[] = {"Hips",         "Spine",        "Chest",         "Neck",          "Head",
                                "LeftEye",      "RightEye",     "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",
                                "LeftHand",     "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",
                                "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",      "RightUpperLeg", "RightLowerLeg",
                                "RightFoot"};
  // A negative value becomes huge when unsigned, so the one upper bound catches it too.
  const auto i = static_cast<std::size_t>(b);
  return i < kHumanBoneCount ? names[i] : "bone";
}

}  // namespace eng

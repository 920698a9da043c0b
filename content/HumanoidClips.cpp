// Pose functions of the humanoid's clips. Angles are local Euler angles in
// degrees (engine convention): for a limb hanging down a positive x swings it
// back (so a thigh forward is negative, a bent knee positive, a forearm
// raised forward negative); for the spine a positive x leans forward; a
// positive z lifts the right arm out (the left arm out is negative).
#include "content/HumanoidClips.h"
#include "content/HumanoidParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/anim/HumanAvatar.h"

namespace content::humanoid {
namespace {

using eng::HumanBone;
using eng::Vec3;
using B = HumanBone;

// A full turn in radians. sin(kTau * s) makes one whole cycle while s goes from 0 to 1, so it ends
// on the value it began with, as a looping clip needs.
constexpr float kTau = 6.28318531f;

// The pose of one key. makeClip starts each key with a new Pose whose angles are all zero, so a
// pose function sets just the bones it moves and nothing carries over from the key before.
struct Pose {
  std::array<Vec3, eng::kHumanBoneCount> euler{};
  Vec3 hips;  // offset of the hips from their rest place
  Vec3& operator[](HumanBone b) { return euler[static_cast<std::size_t>(b)]; }
};
// s runs from 0 to 1 through the clip.
using PoseFn = std::function<void(float s, Pose&)>;

// Smoothstep: starts and stops with no speed. The clamp lets a caller pass progress from outside 0
// to 1, as die does for a fall that has not begun. An input of 0.25 gives 0.0625 * 2.5 = 0.156.
float ease(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}
float mix(float a, float b, float u) { return a + (b - a) * u; }
float pos(float v) { return std::max(0.0f, v); }

// The keys: `keys` even steps over the clip (and the end), every bone's
// rotation and the hips' position.
std::shared_ptr<eng::AnimationClip> makeClip(const std::string& name, float length, bool loop, int keys,
                                             const PoseFn& fn, Vec3 rootVelocity = {}, float yawRate = 0) {
  // The eyes get no track, so positions in tracks and bone numbers can differ. boneOf[i] is the
  // bone of tracks[i]; the two lists must grow together.
  std::vector<eng::Track> tracks;
  std::vector<std::size_t> boneOf;
  for (std::size_t b = 0; b < eng::kHumanBoneCount; ++b) {
    const auto bone = static_cast<HumanBone>(b);
    if (bone == B::LeftEye || bone == B::RightEye) continue;
    tracks.emplace_back(eng::humanBoneName(bone), eng::Property::of(eng::PropertyKind::LocalRotation),
                        eng::Interpolation::Linear);
    boneOf.push_back(b);
  }
  // A second track for the hips, beside their rotation. Poses give an offset, so the rest height
  // is added at each key.
  eng::Track hips("Hips", eng::Property::of(eng::PropertyKind::LocalPosition), eng::Interpolation::Linear);
  // keys must be at least 1, because it is the divisor. With 24 there are 25 keys, and key 6 lies
  // at s = 0.25.
  for (int k = 0; k <= keys; ++k) {
    const float s = static_cast<float>(k) / static_cast<float>(keys);
    Pose p;
    // A loop ends where it began, exactly.
    fn(loop && k == keys ? 0.0f : s, p);
    // The key's time comes from the true s, even for the last key of a loop, whose pose was taken
    // at 0. The first pose is thus repeated at the clip's full length.
    for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i].key(s * length, eng::Quat::euler(p.euler[boneOf[i]]));
    hips.key(s * length, Vec3{0, kHipsHeight, 0} + p.hips);
  }
  auto clip = std::make_shared<eng::AnimationClip>(name, length, loop);
  for (eng::Track& t : tracks) clip->addTrack(std::move(t));
  clip->addTrack(std::move(hips));
  // Clips that stay in place leave the root velocity unset.
  if (rootVelocity.sqrLength() > 0 || yawRate != 0) clip->setRootVelocity(rootVelocity, yawRate);
  return clip;
}

// ---------------------------------------------------------------- poses

void relaxedArms(Pose& p) {
  // These assign whole vectors, so relaxedArms has to run before a pose adjusts the arms with +=
  // or -=; called afterwards it would wipe the adjustment.
  p[B::LeftUpperArm] = {0, 0, -6};
  p[B::RightUpperArm] = {0, 0, 6};
  p[B::LeftLowerArm] = {-12, 0, 0};
  p[B::RightLowerArm] = {-12, 0, 0};
}

void idle(float s, Pose& p) {
  const float b = std::sin(kTau * s);
  relaxedArms(p);
  p[B::Chest].x = 1.5f * b;
  p[B::Spine].x = 0.5f * b;
  p[B::Head].x = -1 + b;
  p[B::LeftUpperArm].z -= 1.5f * b;
  p[B::RightUpperArm].z += 1.5f * b;
  // b runs from -1 to 1, so the hips sink by 0 to 0.01 and do not rise above their rest height.
  p.hips.y = -0.005f * (1 + b);
}

// One stride: thighs swing by `swing`, knees fold in the swing phase, the
// arms swing against the legs. `dir` -1 walks the cycle backwards.
void stride(float s, Pose& p, float swing, float knee, float arms, float elbow, float lean, float bob, float dir = 1) {
  const float ph = kTau * s * dir;
  // The extra factor dir makes cw the rate at which sw changes in either direction of the cycle.
  // It is positive while the left thigh moves forward, and the leg moving forward is the one whose
  // knee has to fold, also when walking backwards.
  const float sw = std::sin(ph), cw = std::cos(ph) * dir;
  // For the walk at s = 0.25, sw is 1 and cw is 0: the left thigh is at -26 (forward), the right
  // at 26, both knees at 5, and the left foot gets -0.8 * (-26 + 5) = 16.8. The feet are worked
  // out from the thigh and knee angles, so they must come after them.
  p[B::LeftUpperLeg].x = -swing * sw;
  p[B::RightUpperLeg].x = swing * sw;
  p[B::LeftLowerLeg].x = 5 + knee * pos(cw) * pos(cw);
  p[B::RightLowerLeg].x = 5 + knee * pos(-cw) * pos(-cw);
  // Keep the soles about level with the ground.
  p[B::LeftFoot].x = -0.8f * (p[B::LeftUpperLeg].x + p[B::LeftLowerLeg].x);
  p[B::RightFoot].x = -0.8f * (p[B::RightUpperLeg].x + p[B::RightLowerLeg].x);
  // The hips turn with the leading leg. Spine and chest each turn 3 degrees back, which leaves the
  // chest at 5 - 6 = -1 degree when sw is 1.
  p[B::Hips].y = 5 * sw;
  p[B::Spine] = {lean * 0.6f, -3 * sw, 0};
  p[B::Chest] = {lean * 0.4f, -3 * sw, 0};
  p[B::LeftUpperArm] = {arms * sw, 0, -6};
  p[B::RightUpperArm] = {-arms * sw, 0, 6};
  // The elbow bends up to 10 degrees more on the arm that is swinging forward.
  p[B::LeftLowerArm].x = -elbow - 10 * pos(-sw);
  p[B::RightLowerArm].x = -elbow - 10 * pos(sw);
  // Squaring sw lowers the hips twice per cycle, whenever the legs are furthest apart and so reach
  // less far down.
  p.hips.y = -bob * sw * sw;
}

void walk(float s, Pose& p) { stride(s, p, 26, 42, 18, 15, 4, 0.025f); }
void run(float s, Pose& p) { stride(s, p, 44, 85, 40, 75, 14, 0.05f); }
void walkBack(float s, Pose& p) { stride(s, p, 20, 35, 12, 15, -2, 0.02f, -1); }

// Side steps: the legs open and close toward the side walked to.
void strafe(float s, Pose& p, float side) {
  const float ph = kTau * s, sw = std::sin(ph), cw = std::cos(ph);
  relaxedArms(p);
  p[B::RightUpperLeg].z = side * (4 + 12 * sw);
  p[B::LeftUpperLeg].z = side * (-4 + 12 * sw);
  // The knees lift by turns: the right one while cw is positive, the left one in the other half of
  // the cycle. The thigh comes forward with its knee, so the foot rises instead of just swinging
  // back.
  p[B::RightLowerLeg].x = 5 + 30 * pos(cw);
  p[B::LeftLowerLeg].x = 5 + 30 * pos(-cw);
  p[B::RightUpperLeg].x = -15 * pos(cw);
  p[B::LeftUpperLeg].x = -15 * pos(-cw);
  // Cancels the sideways tilt of the thigh, so the sole stays about level.
  p[B::RightFoot].z = -p[B::RightUpperLeg].z;
  p[B::LeftFoot].z = -p[B::LeftUpperLeg].z;
  p[B::Hips].z = side * 3 * sw;
  p.hips.y = -0.02f * sw * sw;
}

void turnInPlace(float s, Pose& p, float side) {
  stride(s, p, 10, 25, 6, 14, 0, 0.01f);
  // Added to what stride wrote there, so the hips sway between 3 and 13 degrees to the side turned
  // to. The turning itself comes from the clip's yaw rate.
  p[B::Hips].y += side * 8;
  p[B::Head].y = side * 6;
}

void crouch(Pose& p) {
  // The drop of the hips belongs to the leg angles below: thigh, knee and foot add up to -75 + 105
  // - 30 = 0, which keeps the soles level. Change the angles alone and the feet leave the ground
  // or sink into it. The arms are left to the caller.
  p.hips.y = -0.32f;
  p[B::LeftUpperLeg].x = p[B::RightUpperLeg].x = -75;
  p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 105;
  p[B::LeftFoot].x = p[B::RightFoot].x = -30;
  p[B::Spine].x = 22;
  p[B::Chest].x = 6;
  p[B::Head].x = -18;
}
void crouchIdle(float s, Pose& p) {
  relaxedArms(p);
  crouch(p);
  p[B::Chest].x += 1.5f * std::sin(kTau * s);
}
void crouchWalk(float s, Pose& p) {
  crouch(p);
  const float sw = std::sin(kTau * s), cw = std::cos(kTau * s);
  // Offsets on top of crouch, which must have run first because it assigns these angles. The left
  // thigh swings between -93 and -57.
  p[B::LeftUpperLeg].x += -18 * sw;
  p[B::RightUpperLeg].x += 18 * sw;
  p[B::LeftLowerLeg].x += -10 * pos(-cw);
  p[B::RightLowerLeg].x += -10 * pos(cw);
  p[B::LeftUpperArm] = {12 * sw, 0, -8};
  p[B::RightUpperArm] = {-12 * sw, 0, 8};
  p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -20;
}

void airborne(float s, Pose& p) {
  p[B::LeftUpperLeg].x = -40;
  p[B::RightUpperLeg].x = -20;
  p[B::LeftLowerLeg].x = 55;
  p[B::RightLowerLeg].x = 70;
  p[B::LeftUpperArm] = {-20, 0, -40 - 4 * std::sin(kTau * s)};
  p[B::RightUpperArm] = {-20, 0, 40 + 4 * std::sin(kTau * s)};
  p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -30;
  p[B::Spine].x = 8;
}

// Both arms up to a gun held at the right shoulder; the hand IK finishes it.
void aim(float s, Pose& p) {
  p[B::RightUpperArm] = {-45, 0, 35};
  p[B::RightLowerArm] = {-75, 0, 0};
  p[B::LeftUpperArm] = {-65, 20, -10};
  p[B::LeftLowerArm] = {-45, 0, 0};
  p[B::Spine].y = 8;
  p[B::Chest] = {4 + 0.8f * std::sin(kTau * s), 6, 0};
  // Turns the head back against the 8 + 6 degrees of twist in spine and chest, so the face ends 2
  // degrees off straight ahead.
  p[B::Head].y = -12;
}
void shoot(float s, Pose& p) {
  // Takes the aiming pose at a fixed moment, leaving out its breathing; the recoil is then
  // subtracted from it.
  aim(0, p);
  // Full at the start and quickly gone: 1 at s = 0, 0.316 at 0.25, 0.0625 at 0.5. The clip loops,
  // so its last key is the full kick again, and the recoil builds up over the last of its 8 steps.
  const float kick = std::pow(1 - s, 4.0f);
  p[B::Chest].x -= 6 * kick;
  p[B::Spine].x -= 2 * kick;
  p[B::Head].x -= 3 * kick;
  p[B::RightShoulder].z = -4 * kick;
}

// A weapon held ready in the right hand, the left hand up.
void guard(Pose& p) {
  p[B::RightUpperArm] = {-15, 0, 12};
  p[B::RightLowerArm] = {-70, 0, 0};
  p[B::LeftUpperArm] = {-20, 0, -15};
  p[B::LeftLowerArm] = {-60, 0, 0};
  p[B::LeftUpperLeg].x = -8;
  p[B::RightUpperLeg].x = 6;
  p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 10;
}

// Wind-up, strike and recovery, each a span of the clip; `arm` sets the
// right arm and the body for a moment of the swing (0 ready, 1 wound up,
// 2 struck).
void swing(float s, Pose& p, float windEnd, float strikeEnd, const std::function<void(float, Pose&)>& at) {
  // Sets the whole ready pose first; the callback then overwrites the bones its swing moves, and
  // the others stay on guard.
  guard(p);
  float phase;
  if (s < windEnd)
    phase = ease(s / windEnd);
  else if (s < strikeEnd)
    phase = 1 + ease((s - windEnd) / (strikeEnd - windEnd));
  else
    phase = 2 * (1 - ease((s - strikeEnd) / (1 - strikeEnd)));
  // The phase goes 0 to 1 to 2 and then back down to 0, passing 1 again. For chop (0.38, 0.55) it
  // is 1 at s = 0.38, 2 at 0.55 and 1 again at 0.775, halfway through the recovery. strikeEnd must
  // be below 1, or the last key divides by zero.
  at(phase, p);
}

// Blends between three key poses of a swing by a phase 0..2 (2 back to 0 on recovery).
float key3(float phase, float ready, float wound, float struck) {
  // Both halves meet at `wound` when the phase is 1, so there is no jump. With -15, -165, -35 a
  // phase of 1.5 gives -100.
  return phase <= 1 ? mix(ready, wound, phase) : mix(wound, struck, phase - 1);
}

void chop(float s, Pose& p) {
  swing(s, p, 0.38f, 0.55f, [](float k, Pose& q) {
    // The ready values here and in the other swings repeat those of guard, so that each clip
    // starts and ends in that pose. Change them together with guard.
    q[B::RightUpperArm].x = key3(k, -15, -165, -35);
    q[B::RightLowerArm].x = key3(k, -70, -50, -10);
    q[B::Spine].x = key3(k, 0, -12, 24);
    q[B::Chest].x = key3(k, 0, -6, 10);
    q.hips.y = key3(k, 0, 0, -0.07f);
  });
}
void sideSwing(float s, Pose& p) {
  swing(s, p, 0.35f, 0.55f, [](float k, Pose& q) {
    q[B::Spine].y = key3(k, 0, -45, 50);
    q[B::Chest].y = key3(k, 0, -15, 20);
    q[B::RightUpperArm].z = key3(k, 12, 85, 35);
    q[B::RightUpperArm].x = key3(k, -15, -50, -85);
    q[B::RightLowerArm].x = key3(k, -70, -40, -15);
  });
}
void thrust(float s, Pose& p) {
  swing(s, p, 0.32f, 0.5f, [](float k, Pose& q) {
    q[B::RightUpperArm].x = key3(k, -15, -25, -85);
    q[B::RightLowerArm].x = key3(k, -70, -105, -5);
    q[B::Spine].y = key3(k, 0, -22, 16);
    // The lunge: at the strike thigh and knee are -35 and 35, which puts the shin upright while
    // the hips move 0.12 forward and 0.06 down.
    q[B::LeftUpperLeg].x = key3(k, -8, -10, -35);
    q[B::LeftLowerLeg].x = key3(k, 10, 12, 35);
    q.hips = {0, key3(k, 0, 0, -0.06f), key3(k, 0, -0.04f, 0.12f)};
  });
}
void punch(float s, Pose& p) {
  swing(s, p, 0.3f, 0.45f, [](float k, Pose& q) {
    q[B::RightUpperArm].x = key3(k, -15, -30, -90);
    q[B::RightLowerArm].x = key3(k, -70, -120, -5);
    q[B::Spine].y = key3(k, 0, -25, 20);
  });
}

void threaten(float s, Pose& p) {
  guard(p);
  const float k = std::sin(3.14159265f * s);
  // Four shakes over the clip, scaled by k so that they fade to nothing at both ends, where the
  // pose is plain guard. At s = 0.5 the shake is zero and the right arm is at -150.
  const float shake = 6 * std::sin(kTau * 4 * s) * k;
  p[B::RightUpperArm] = {-15 - 135 * k + shake, 0, 12 + 10 * k};
  p[B::LeftUpperArm] = {-20 - 40 * k, 0, -15 - 35 * k};
  p[B::Chest].x = -12 * k;
  p[B::Head].x = -15 * k;
  p.hips.y = -0.03f * k;
}

void getDamage(float s, Pose& p, bool side) {
  relaxedArms(p);
  // The power below 1 brings the peak forward: k reaches 1 at about s = 0.315 instead of 0.5, a
  // quick jolt and a slower return to the relaxed pose.
  const float k = std::sin(3.14159265f * std::pow(s, 0.6f));
  if (side) {
    p[B::Spine].z = 18 * k;
    p[B::Chest].y = -20 * k;
    p[B::Head].z = -15 * k;
  } else {
    p[B::Spine].x = -20 * k;
    p[B::Chest].x = -10 * k;
    p[B::Head].x = -20 * k;
    p.hips.z = -0.05f * k;
  }
  p[B::LeftUpperArm].z -= 25 * k;
  p[B::RightUpperArm].z += 25 * k;
  p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 15 * k;
  p[B::LeftUpperLeg].x = p[B::RightUpperLeg].x = -8 * k;
  p.hips.y = -0.04f * k;
}

void die(float s, Pose& p) {
  // The knees give, then the body falls back and lies on the ground.
  const float buckle = ease(s / 0.35f), fall = ease((s - 0.35f) / 0.5f);
  // buckle is complete at s = 0.35, just when fall begins, and fall is complete at 0.85; the last
  // 15 per cent holds still. The knee therefore goes 0, 70, then 10.
  p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = mix(70 * buckle, 10, fall);
  p[B::LeftUpperLeg].x = p[B::RightUpperLeg].x = mix(-40 * buckle, 0, fall);
  p[B::Spine].x = mix(20 * buckle, -5, fall);
  p[B::Hips].x = -88 * fall;
  // The two drops add up to 0.8, while the hips tip back by 88 degrees. Both have to suit each
  // other for the body to lie at ground level.
  p.hips.y = -0.25f * buckle - 0.55f * fall;
  p[B::LeftUpperArm] = {-10 * buckle, 0, mix(-10, -75, fall)};
  p[B::RightUpperArm] = {-10 * buckle, 0, mix(10, 75, fall)};
  p[B::Head].y = 25 * fall;
}

void lookAround(float s, Pose& p) {
  relaxedArms(p);
  const float b = std::sin(kTau * s);
  // Head, neck and chest share the turn, 55 + 15 + 10 = 80 degrees to each side. The cosine runs
  // at double speed, so the head dips at the middle and lifts at both far ends.
  p[B::Head] = {5 * std::cos(2 * kTau * s), 55 * b, 0};
  p[B::Neck].y = 15 * b;
  p[B::Chest].y = 10 * b;
}

void lookInStumik(float s, Pose& p) {
  relaxedArms(p);
  // The sine is scaled by 3 and cut off at 1, which holds the bent pose from about s = 0.11 to
  // 0.89 and leaves short moves at either end.
  const float k = ease(std::min(1.0f, 3 * std::sin(3.14159265f * s)));
  p[B::Head].x = 45 * k;
  p[B::Neck].x = 10 * k;
  p[B::Spine].x = 15 * k;
  p[B::LeftUpperArm] = {-35 * k, 0, -6 + 4 * k};
  p[B::RightUpperArm] = {-35 * k, 0, 6 - 4 * k};
  p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -12 - 85 * k;
}

ClipSet build(SwingStyle style, bool footsteps) {
  ClipSet c;
  // For the stride clips a quarter and three quarters are the moments when the legs are furthest
  // apart, one foot in front and then the other. In the run of 0.66 seconds that is 0.165 and
  // 0.495. A change to the phase in stride has to be matched here.
  auto steps = [&](std::shared_ptr<eng::AnimationClip> clip) {
    if (footsteps) {
      clip->addEvent(0.25f * clip->length(), "Footstep");
      clip->addEvent(0.75f * clip->length(), "Footstep");
    }
    return clip;
  };
  c.idle = makeClip("Idle", 3, true, 24, idle);
  c.walk = steps(makeClip("WalkForward", 1.0f, true, 24, walk, {0, 0, kWalkSpeed}));
  c.run = steps(makeClip("RunForward", 0.66f, true, 20, run, {0, 0, kRunSpeed}));
  c.walkBack = steps(makeClip("WalkBack", 1.0f, true, 24, walkBack, {0, 0, -kBackSpeed}));
  c.strafeLeft = steps(makeClip("StrafeLeft", 0.8f, true, 20, [](float s, Pose& p) { strafe(s, p, -1); },
                                {-kStrafeSpeed, 0, 0}));
  c.strafeRight = steps(makeClip("StrafeRight", 0.8f, true, 20, [](float s, Pose& p) { strafe(s, p, 1); },
                                 {kStrafeSpeed, 0, 0}));
  c.turnLeft = makeClip("TurnLeft", 0.9f, true, 18, [](float s, Pose& p) { turnInPlace(s, p, -1); }, {}, -kTurnRate);
  c.turnRight = makeClip("TurnRight", 0.9f, true, 18, [](float s, Pose& p) { turnInPlace(s, p, 1); }, {}, kTurnRate);
  c.crouchIdle = makeClip("CrouchIdle", 2, true, 16, crouchIdle);
  c.crouchWalk = steps(makeClip("CrouchWalk", 1.2f, true, 24, crouchWalk, {0, 0, kCrouchSpeed}));
  c.airborne = makeClip("Airborne", 0.5f, true, 8, airborne);
  c.aim = makeClip("Aim", 2, true, 8, aim);
  c.shoot = makeClip("Shoot", 0.3f, true, 8, shoot);
  // The three slots are always filled, whatever the style, so a controller can use them unchecked.
  // Lengths and key counts go together at 30 keys a second.
  switch (style) {
    case SwingStyle::Fist:
      c.attack0 = makeClip("Attack0", 0.7f, false, 21, punch);
      c.attack1 = makeClip("Attack1", 0.9f, false, 27, sideSwing);
      c.attack2 = makeClip("Attack2", 0.7f, false, 21, thrust);
      break;
    case SwingStyle::Thrust:
      c.attack0 = makeClip("Attack0", 0.9f, false, 27, thrust);
      c.attack1 = makeClip("Attack1", 1.0f, false, 30, sideSwing);
      c.attack2 = makeClip("Attack2", 1.0f, false, 30, chop);
      break;
    case SwingStyle::Chop:
    case SwingStyle::Sword:
      c.attack0 = makeClip("Attack0", 1.0f, false, 30, chop);
      c.attack1 = makeClip("Attack1", 0.9f, false, 27, sideSwing);
      c.attack2 = makeClip("Attack2", 0.8f, false, 24, thrust);
      break;
  }
  c.threaten = makeClip("Threaten", 1.6f, false, 32, threaten);
  c.getDamage = makeClip("GetDamage", 0.6f, false, 15, [](float s, Pose& p) { getDamage(s, p, false); });
  c.getDamage1 = makeClip("GetDamage1", 0.6f, false, 15, [](float s, Pose& p) { getDamage(s, p, true); });
  c.die = makeClip("Die", 1.4f, false, 28, die);
  c.lookAround = makeClip("LookAround", 4, true, 32, lookAround);
  c.lookInStumik = makeClip("LookInStumik", 2, false, 24, lookInStumik);
  return c;
}

}  // namespace

SwingStyle swingStyleOf(Weapon w) {
  switch (w) {
    case Weapon::Axe: return SwingStyle::Chop;
    case Weapon::Spear:
    case Weapon::SpearAndShield: return SwingStyle::Thrust;
    case Weapon::SwordAndShield: return SwingStyle::Sword;
    // Guns and empty hands both end up here.
    default: return SwingStyle::Fist;
  }
}

const ClipSet& clipSet(SwingStyle style, bool footsteps) {
  // Sets are built on first request and kept. Map nodes do not move when others are added, so
  // references handed out earlier stay valid.
  static std::map<std::pair<SwingStyle, bool>, ClipSet> sets;
  auto key = std::make_pair(style, footsteps);
  auto it = sets.find(key);
  if (it == sets.end()) it = sets.emplace(key, build(style, footsteps)).first;
  return it->second;
}

}  // namespace content::humanoid

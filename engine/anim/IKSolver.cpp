/*
 * Bends limbs and aims heads by turning bones in world space. solveTwoBoneIK works out where the
 * middle joint must lie, turns the upper bone, then the middle one, and sets the end's rotation
 * last. solveLookAt limits the target to a cone, then turns spine, chest, neck, head and eyes in
 * that order. Both go from parent to child and read the transforms again after each turn, because
 * a parent's turn carries its children along.
 */
#include "engine/anim/IKSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {
namespace {

constexpr float kRadToDeg = 57.2957795f;

// A NaN or infinite weight counts as 0, which switches its effect off instead of spreading into
// the rotations.
float clamp01(float w) { return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }

// Applies part of a world-space turn to a bone.
void turn(Transform& bone, const Quat& worldTurn, float fraction) {
  if (fraction <= 0) return;
  const Quat q = fraction >= 1 ? worldTurn : slerp(Quat{}, worldTurn, fraction);
  bone.setRotation((q * bone.rotation()).normalized());
}

// Any unit vector perpendicular to d.
Vec3 perpendicular(Vec3 d) {
  Vec3 p = cross(d, Vec3{0, 1, 0});
  // The first cross product vanishes when d is nearly vertical, so the x axis takes over there.
  if (p.sqrLength() < 1e-8f) p = cross(d, Vec3{1, 0, 0});
  return p.normalized();
}

}  // namespace

void solveTwoBoneIK(Transform& upper, Transform& mid, Transform& end, const LimbGoal& goal) {
  const float pw = clamp01(goal.positionWeight), rw = clamp01(goal.rotationWeight), hw = clamp01(goal.hintWeight);
  if (pw > 0) {
    const Vec3 a = upper.position(), b = mid.position(), c = end.position();
    const float la = (b - a).length(), lb = (c - b).length();
    const Vec3 target = lerp(c, goal.position, pw);
    const Vec3 toTarget = target - a;
    const float d = toTarget.length();
    if (la > 1e-6f && lb > 1e-6f && d > 1e-6f) {
      const Vec3 dir = toTarget / d;
      // The reach, kept inside what the limb can do: fully stretched at most,
      // and no closer than its folded length.
      const float reach = std::clamp(d, std::abs(la - lb) + 1e-6f, la + lb);
      // The side to bend to: the hint's, blended with the current elbow's.
      const Vec3 pole = hw > 0 ? lerp(b, goal.hint, hw) : b;
      // Takes away the part of the pole that lies along the reach line, leaving the direction to
      // bend in.
      Vec3 side = (pole - a) - dir * dot(pole - a, dir);
      // A pole on the reach line gives no side, and a vector near zero cannot be normalised
      // reliably. The fallbacks are the current bend, then the upper bone's back, then any
      // perpendicular.
      if (side.sqrLength() < 1e-10f) {
        side = (b - a) - dir * dot(b - a, dir);
        if (side.sqrLength() < 1e-10f) {
          const Vec3 back = upper.rotation() * Vec3{0, 0, -1};
          side = back - dir * dot(back, dir);
          if (side.sqrLength() < 1e-10f) side = perpendicular(dir);
        }
      }
      side = side.normalized();
      // Law of cosines: the elbow's distance along the reach line and off it.
      const float x = (la * la - lb * lb + reach * reach) / (2 * reach);
      // With la = lb = 1 and reach = 1, x is 0.5 and h about 0.87; at full stretch x equals la and
      // h is 0. The max keeps rounding from handing sqrt a negative number.
      const float h = std::sqrt(std::max(0.0f, la * la - x * x));
      const Vec3 elbow = a + dir * x + side * h;
      upper.setRotation((Quat::fromToRotation(b - a, elbow - a) * upper.rotation()).normalized());
      // Turning the upper bone has moved both joints, so the positions read earlier no longer
      // hold.
      const Vec3 newB = mid.position(), newC = end.position();
      const Vec3 endAt = a + dir * reach;
      mid.setRotation((Quat::fromToRotation(newC - newB, endAt - newB) * mid.rotation()).normalized());
    }
  }
  // Comes after the position step, whose turns of the parents would otherwise disturb this world
  // rotation.
  if (rw > 0) end.setRotation(rw >= 1 ? goal.rotation.normalized() : slerp(end.rotation(), goal.rotation, rw));
}

void solveLookAt(const LookAtChain& chain, const LookAtGoal& goal) {
  if (!chain.head) return;
  const float w = clamp01(goal.weight);
  if (w <= 0) return;
  const float body = clamp01(goal.body), head = clamp01(goal.head), eyes = clamp01(goal.eyes), clamp = clamp01(goal.clamp);
  Transform& headBone = *chain.head;
  auto headForward = [&] { return headBone.rotation() * Vec3::forward(); };

  // The target, pulled into the allowed cone around the character's forward.
  Vec3 target = goal.position;
  {
    const Vec3 h = headBone.position();
    const Vec3 toTarget = target - h;
    const float dist = toTarget.length();
    if (dist < 1e-5f) return;
    const Vec3 forward = chain.root ? chain.root->rotation() * Vec3::forward() : headForward();
    const Vec3 dir = toTarget / dist;
    const float angle = std::acos(std::clamp(dot(forward.normalized(), dir), -1.0f, 1.0f)) * kRadToDeg;
    // A clamp of 0 allows 180 degrees, 0.5 allows 135 and 1 allows 90. At 135, a target 150
    // degrees aside keeps 0.9 of its turn, at the same distance.
    const float maxAngle = 180.0f - 90.0f * clamp;
    if (angle > maxAngle && angle > 1e-3f) {
      const Quat limited = slerp(Quat{}, Quat::fromToRotation(forward, dir), maxAngle / angle);
      target = h + (limited * forward.normalized()) * dist;
    }
  }
  // The turn is measured from the head but applied to the given bone. Measuring afresh on each
  // call leaves later bones only what is still lacking.
  auto turnToward = [&](Transform& bone, float fraction) {
    const Vec3 to = target - headBone.position();
    if (to.sqrLength() < 1e-10f) return;
    turn(bone, Quat::fromToRotation(headForward(), to), fraction);
  };

  // The body takes up to half the turn, shared between its bones.
  Transform* bodyBones[2] = {chain.spine, chain.chest};
  const int bodyCount = (chain.spine ? 1 : 0) + (chain.chest ? 1 : 0);
  if (bodyCount > 0 && body > 0) {
    // With full weights and both bones, each share is 0.25. The chest takes a quarter of what the
    // spine left, so together they cover about 0.44 of the turn.
    const float share = w * body * 0.5f / static_cast<float>(bodyCount);
    for (Transform* b : bodyBones)
      if (b) turnToward(*b, share);
  }
  if (head > 0) {
    if (chain.neck) turnToward(*chain.neck, w * head * 0.4f);
    turnToward(headBone, w * head);
  }
  if (eyes > 0) {
    for (Transform* eye : {chain.leftEye, chain.rightEye}) {
      if (!eye) continue;
      // Each eye aims from its own position, so the two converge on a near target.
      const Vec3 to = target - eye->position();
      if (to.sqrLength() < 1e-10f) continue;
      turn(*eye, Quat::fromToRotation(eye->rotation() * Vec3::forward(), to), w * eyes);
    }
  }
}

}  // namespace eng

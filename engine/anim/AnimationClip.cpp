#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)),
      length_(length),
      loop_(loop),
      rootPosition_("", Property::of(PropertyKind::LocalPosition), Interpolation::Linear),
      rootRotation_("", Property::of(PropertyKind::LocalRotation), Interpolation::Linear) {}

float AnimationClip::length() const {
  if (length_ > 0) return length_;
  float end = std::max(rootPosition_.endTime(), rootRotation_.endTime());
  for (const Track& t : tracks_) end = std::max(end, t.endTime());
  for (const AnimationEvent& e : events_) end = std::max(end, e.time);
  return end;
}

Track& AnimationClip::addTrack(std::string path, Property property, Interpolation interpolation) {
  tracks_.emplace_back(std::move(path), std::move(property), interpolation);
  return tracks_.back();
}

Track& AnimationClip::addTrack(Track track) {
  tracks_.push_back(std::move(track));
  return tracks_.back();
}

void AnimationClip::addEvent(float time, std::string function) {
  AnimationEvent e{time, std::move(function)};
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

void AnimationClip::setRootVelocity(Vec3 v, float yawRate) {
  const float len = length() > 0 ? length() : 1.0f;
  rootPosition_ = Track("", Property::of(PropertyKind::LocalPosition), Interpolation::Linear);
  rootRotation_ = Track("", Property::of(PropertyKind::LocalRotation), Interpolation::Linear);
  // A turn is keyed in steps of at most 90 degrees, so interpolation does not
  // take a short cut the other way round.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(yawRate * len) / 90.0f)));
  for (int i = 0; i <= steps; ++i) {
    const float t = len * static_cast<float>(i) / static_cast<float>(steps);
    // Moving while turning: the path is an arc; the velocity is in the
    // character's axes of each moment, integrated exactly for a constant turn.
    const float yaw = yawRate * t;
    Vec3 p = v * t;
    if (yawRate != 0) {
      const float w = yawRate * 3.14159265358979f / 180.0f;
      const float s = std::sin(w * t), c = std::cos(w * t);
      // Integral of Ry(w t) * v dt.
      p = {(v.x * s + v.z * (1 - c)) / w, v.y * t, (v.z * s - v.x * (1 - c)) / w};
    }
    rootPosition_.key(t, p);
    rootRotation_.key(t, Quat::euler(0, yaw, 0));
  }
}

RootDelta AnimationClip::rootDelta(float a, float b) const {
  float pa[4] = {0, 0, 0}, pb[4] = {0, 0, 0}, ra[4] = {0, 0, 0, 1}, rb[4] = {0, 0, 0, 1};
  if (!rootPosition_.keys().empty()) {
    rootPosition_.sample(a, pa);
    rootPosition_.sample(b, pb);
  }
  if (!rootRotation_.keys().empty()) {
    rootRotation_.sample(a, ra);
    rootRotation_.sample(b, rb);
  }
  const Quat qa{ra[0], ra[1], ra[2], ra[3]}, qb{rb[0], rb[1], rb[2], rb[3]};
  const Quat inv = qa.inverse();
  return {inv * Vec3{pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]}, (inv * qb).normalized()};
}

RootDelta AnimationClip::rootMotionBetween(double from, double to) const {
  const double len = length();
  if (!hasRootMotion() || len <= 0 || !(to > from)) return {};
  if (!loop_) {
    auto clampT = [&](double t) { return static_cast<float>(std::clamp(t, 0.0, len)); };
    return rootDelta(clampT(from), clampT(to));
  }
  const double k0 = std::floor(from / len), k1 = std::floor(to / len);
  const float a = static_cast<float>(from - k0 * len), b = static_cast<float>(to - k1 * len);
  if (k0 == k1) return rootDelta(a, b);
  RootDelta d = rootDelta(a, static_cast<float>(len));
  // Whole loops in between, composed by squaring (a very short clip on a
  // long frame may loop many times).
  RootDelta whole = rootDelta(0, static_cast<float>(len)), loops;
  for (auto n = static_cast<unsigned long long>(k1 - k0 - 1); n > 0; n >>= 1) {
    if (n & 1) loops = loops.then(whole);
    whole = whole.then(whole);
  }
  return d.then(loops).then(rootDelta(0, b));
}

}  // namespace eng

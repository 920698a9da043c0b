/*
 * Keeps the keys of one animated property in time order and evaluates them at a given time. The
 * key overloads unpack their value into floats for addKey, which checks it, inserts it and returns
 * the track so that calls chain. sample relies on that order: a binary search finds the keys
 * around the time, and the interpolation mode decides how they blend.
 */
#include "engine/anim/Track.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

// Members initialise in declaration order, so property_ must stay declared before interpolation_
// and dims_, which read it.
Track::Track(std::string path, Property property, Interpolation interpolation)
    : path_(std::move(path)),
      property_(std::move(property)),
      interpolation_(property_.kind == PropertyKind::Active ? Interpolation::Step : interpolation),
      dims_(propertyDimensions(property_.kind)) {}

Track& Track::addKey(float time, const float* v, int n) {
  if (n != dims_)
    throw std::invalid_argument(std::string("a key of ") + std::to_string(n) + " values on a track of the " +
                                propertyName(property_.kind) + " (" + std::to_string(dims_) + " values), path '" +
                                path_ + "'");
  // A NaN would compare false with every key and break the order both binary searches need.
  if (!std::isfinite(time)) throw std::invalid_argument("a key at a time that is not a number, path '" + path_ + "'");
  Keyframe k;
  k.time = time;
  std::copy(v, v + n, k.value);
  // upper_bound places a key after those already at its time, so at a jump sample returns the one
  // added last.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& e) { return t < e.time; });
  if (isRotation(property_.kind)) {
    // Keep each rotation on the same side as the key before it, so that
    // interpolation takes the shorter way round.
    Quat q{k.value[0], k.value[1], k.value[2], k.value[3]};
    q = q.normalized();
    if (at != keys_.begin()) {
      const float* p = std::prev(at)->value;
      if (dot(q, Quat{p[0], p[1], p[2], p[3]}) < 0) q = Quat{-q.x, -q.y, -q.z, -q.w};
    }
    k.value[0] = q.x, k.value[1] = q.y, k.value[2] = q.z, k.value[3] = q.w;
  }
  keys_.insert(at, k);
  return *this;
}

Track& Track::key(float time, float value) { return addKey(time, &value, 1); }
Track& Track::key(float time, Vec2 value) {
  float v[2] = {value.x, value.y};
  return addKey(time, v, 2);
}
Track& Track::key(float time, Vec3 value) {
  float v[3] = {value.x, value.y, value.z};
  return addKey(time, v, 3);
}
Track& Track::key(float time, const Quat& value) {
  float v[4] = {value.x, value.y, value.z, value.w};
  return addKey(time, v, 4);
}
Track& Track::key(float time, Color value) {
  float v[4] = {value.r, value.g, value.b, value.a};
  return addKey(time, v, 4);
}

void Track::sample(float time, float* out) const {
  const int n = dims_;
  if (keys_.empty()) {
    std::fill(out, out + n, 0.0f);
    return;
  }
  // The first key after `time`; the segment runs from the key before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& e) { return t < e.time; });
  if (next == keys_.begin()) {
    std::copy(keys_.front().value, keys_.front().value + n, out);
    return;
  }
  if (next == keys_.end() || interpolation_ == Interpolation::Step) {
    const Keyframe& k = *std::prev(next);
    std::copy(k.value, k.value + n, out);
    return;
  }
  const std::size_t i1 = static_cast<std::size_t>(next - keys_.begin()), i0 = i1 - 1;
  const Keyframe& a = keys_[i0];
  const Keyframe& b = keys_[i1];
  const float span = b.time - a.time;
  // The search gives a.time <= time < b.time, so u stays in [0, 1): keys at 1 and 3 sampled at 1.5
  // give 0.25.
  const float u = span > 0 ? (time - a.time) / span : 1.0f;

  if (isRotation(property_.kind)) {
    const float f = interpolation_ == Interpolation::Smooth ? u * u * (3 - 2 * u) : u;
    Quat q = slerp(Quat{a.value[0], a.value[1], a.value[2], a.value[3]},
                   Quat{b.value[0], b.value[1], b.value[2], b.value[3]}, f);
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    return;
  }
  if (interpolation_ == Interpolation::Linear) {
    for (int d = 0; d < n; ++d) out[d] = a.value[d] + (b.value[d] - a.value[d]) * u;
    return;
  }
  // Cubic Hermite with Catmull-Rom slopes (per second), flat at the ends.
  const float u2 = u * u, u3 = u2 * u;
  // h00 and h01 weigh the two values, h10 and h11 the slopes. With two keys both slopes are 0 and
  // this is a plain ease: u = 0.25 gives h01 = 0.15625.
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  for (int d = 0; d < n; ++d) {
    // Slope through the neighbours of key i: times 0, 1, 3 with values 0, 2, 6 give 6 / 3 = 2 at
    // the middle key. The factor span below turns it from per second into per segment.
    auto slope = [&](std::size_t i) {
      if (i == 0 || i + 1 >= keys_.size()) return 0.0f;
      const float dt = keys_[i + 1].time - keys_[i - 1].time;
      return dt > 0 ? (keys_[i + 1].value[d] - keys_[i - 1].value[d]) / dt : 0.0f;
    };
    out[d] = h00 * a.value[d] + h10 * span * slope(i0) + h01 * b.value[d] + h11 * span * slope(i1);
  }
}

}  // namespace eng

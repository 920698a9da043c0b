/*
 * Turns one or two parameter values into a blend weight for each child clip. Both add overloads
 * fill in the threshold and the position, so a child has coordinates for either type of tree.
 * weights() settles zero or one child first, then mixes two neighbours in 1D or computes
 * normalised gradient bands in 2D.
 */
#include "engine/anim/BlendTree.h"

#include <algorithm>
#include <cmath>

namespace eng {

BlendTree& BlendTree::add(ClipHandle clip, float threshold) {
  children_.push_back({std::move(clip), threshold, {threshold, 0}});
  return *this;
}

BlendTree& BlendTree::add(ClipHandle clip, Vec2 position) {
  children_.push_back({std::move(clip), position.x, position});
  return *this;
}

void BlendTree::weights(float x, float y, std::vector<float>& out) const {
  const std::size_t n = children_.size();
  out.assign(n, 0.0f);
  if (n == 0) return;
  if (n == 1) {
    out[0] = 1;
    return;
  }
  // A NaN would fail both comparisons below and leave lo and hi at n, making out[hi] a write past
  // the end.
  if (!std::isfinite(x)) x = 0;
  if (!std::isfinite(y)) y = 0;

  if (type_ == Type::Simple1D) {
    // Neighbours by threshold, whatever order the children were added in.
    std::size_t lo = n, hi = n;
    // An index of n means none found yet.
    for (std::size_t i = 0; i < n; ++i) {
      const float t = children_[i].threshold;
      if (t <= x && (lo == n || t > children_[lo].threshold)) lo = i;
      if (t >= x && (hi == n || t < children_[hi].threshold)) hi = i;
    }
    if (lo == n) {
      out[hi] = 1;
    } else if (hi == n || lo == hi || children_[hi].threshold == children_[lo].threshold) {
      out[lo] = 1;
    } else {
      // With thresholds 0 and 2, x = 0.5 gives u = 0.25, so the weights are 0.75 and 0.25.
      const float u = (x - children_[lo].threshold) / (children_[hi].threshold - children_[lo].threshold);
      out[lo] = 1 - u;
      out[hi] = u;
    }
    return;
  }

  // Gradient bands over the plane.
  const Vec2 p{x, y};
  float total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 pi = children_[i].position;
    float h = 1;
    for (std::size_t j = 0; j < n && h > 0; ++j) {
      if (j == i) continue;
      const Vec2 d = children_[j].position - pi;
      const float dd = d.x * d.x + d.y * d.y;
      if (dd <= 0) continue;  // two children on one point share it
      const Vec2 q = p - pi;
      // For children at (0,0) and (2,0) and p = (0.5,0), the first gets 1 - 1/4 = 0.75 and the
      // second 1 - 3/4 = 0.25. The minimum lets the most restricting neighbour decide.
      h = std::min(h, std::clamp(1 - (q.x * d.x + q.y * d.y) / dd, 0.0f, 1.0f));
    }
    out[i] = h;
    total += h;
  }
  if (total > 0) {
    for (float& w : out) w /= total;
  } else {
    // Cannot happen for distinct points, but never leave the pose unweighted:
    // the nearest child plays.
    std::size_t best = 0;
    float bestD = 1e30f;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 q = p - children_[i].position;
      const float d = q.x * q.x + q.y * q.y;
      if (d < bestD) bestD = d, best = i;
    }
    out[best] = 1;
  }
}

}  // namespace eng

#pragma once
// A keyframe track: the values one property of one object takes over a
// clip's time. Keys hold up to four floats (the property's dimensions) and
// are kept in time order; two keys at the same time make a jump.
//
// Between keys a track interpolates as its mode says:
//   Step    holds each key's value until the next key (active flags always step)
//   Linear  straight lines; rotations along the shorter arc at constant speed
//   Smooth  cubic curves through the keys (Catmull-Rom slopes, flat at the
//           first and last key), so two keys ease in and out; rotations ease
//           in and out between every pair of keys
// Before the first key a track holds the first value, after the last the last.
#include <string>
#include <vector>

#include "engine/anim/Property.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

enum class Interpolation { Step, Linear, Smooth };

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
};

class Track {
 public:
  Track(std::string path, Property property, Interpolation interpolation);

  const std::string& path() const { return path_; }
  const Property& property() const { return property_; }
  int dimensions() const { return dims_; }
  Interpolation interpolation() const { return interpolation_; }
  const std::vector<Keyframe>& keys() const { return keys_; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  // Keys of the property's kind; a value of the wrong size is refused
  // (std::invalid_argument), as is a time that is not finite.
  Track& key(float time, float value);
  Track& key(float time, Vec2 value);
  Track& key(float time, Vec3 value);
  Track& key(float time, const Quat& value);
  Track& key(float time, Color value);
  Track& key(float time, bool value) { return key(time, value ? 1.0f : 0.0f); }

  // The value at `time` into out[0 .. dimensions).
  void sample(float time, float* out) const;

 private:
  Track& addKey(float time, const float* v, int n);

  std::string path_;
  Property property_;
  Interpolation interpolation_;
  int dims_;
  std::vector<Keyframe> keys_;
};

}  // namespace eng

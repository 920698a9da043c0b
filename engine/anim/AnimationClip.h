#pragma once
// An animation clip: keyframe tracks on properties of the animator's object
// and its descendants, animation events, and the clip's root motion.
//
// Length: set by the maker or, when left at 0, the time of the last key.
// A looping clip wraps its time; a clip that does not loop holds its last
// pose once it has run out.
//
// Events call a method by name at a clip time: every enabled behaviour on
// the animator's object that registered a call of that name (registerCall)
// runs it when the clip's playing time passes the event's time.
//
// Root motion is the movement of the character as a whole, separate from
// its bones: a position and a rotation over time, in the character's own
// axes at the clip's start. Each frame the animator hands the change over
// that frame to whoever moves the body (see Animator).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Track.h"

namespace eng {

struct AnimationEvent {
  float time = 0;
  std::string function;
};

// The change of the root over a stretch of time, in the character's axes
// at the start of the stretch.
struct RootDelta {
  Vec3 position;
  Quat rotation;
  // This delta followed by `next`.
  RootDelta then(const RootDelta& next) const { return {position + rotation * next.position, (rotation * next.rotation).normalized()}; }
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0, bool loop = false);

  const std::string& name() const { return name_; }
  float length() const;
  void setLength(float seconds) { length_ = seconds; }
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }

  // A new track; its keys are added on the returned track.
  Track& addTrack(std::string path, Property property, Interpolation interpolation = Interpolation::Linear);
  Track& addTrack(std::string path, PropertyKind kind, Interpolation interpolation = Interpolation::Linear) {
    return addTrack(std::move(path), Property::of(kind), interpolation);
  }
  // A track made elsewhere, keys and all.
  Track& addTrack(Track track);
  const std::vector<Track>& tracks() const { return tracks_; }

  void addEvent(float time, std::string function);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Root motion keys: the root's position and rotation (character axes at
  // time 0). A constant walk: rootVelocity, which keys the whole length.
  Track& rootPositionTrack() { return rootPosition_; }
  Track& rootRotationTrack() { return rootRotation_; }
  void setRootVelocity(Vec3 unitsPerSecond, float yawDegreesPerSecond = 0);
  bool hasRootMotion() const { return !rootPosition_.keys().empty() || !rootRotation_.keys().empty(); }
  // The root's movement from clip time a to b (both within the clip).
  RootDelta rootDelta(float a, float b) const;
  // From `from` to `to` in playing time, which may span several loops.
  RootDelta rootMotionBetween(double from, double to) const;

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
  std::vector<AnimationEvent> events_;
  Track rootPosition_;
  Track rootRotation_;
};

using ClipHandle = std::shared_ptr<const AnimationClip>;

}  // namespace eng

#pragma once
// The animation phase of the frame: every enabled animator of one engine
// evaluates once, in the order they were enabled, after the late updates and
// before rendering. An animator adds this system to its engine when it is
// first enabled, so a program needs no set-up of its own.
//
// Animators playing in Normal mode advance by the frame's scaled time; in
// UnscaledTime mode by the real frame time (cut to the engine's maximum
// frame time), so a menu animates while the game is paused.
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  ~AnimationSystem() override;

  void animate() override;

  // The engine's animation system, added to it on first use.
  static AnimationSystem& of(Engine& engine);

  void add(Animator* animator);
  void remove(Animator* animator);
  std::size_t animatorCount() const;

 private:
  std::vector<Animator*> animators_;  // nullptr where one left during a pass
  bool animating_ = false;
};

}  // namespace eng

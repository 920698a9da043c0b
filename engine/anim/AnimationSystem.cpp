/*
 * Keeps the list of enabled animators and evaluates them one after another in the animation phase.
 * Each animator holds a pointer back to its system, and add(), remove() and the destructor change
 * both sides together, so neither is left pointing at the other.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace eng {

AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
}

AnimationSystem& AnimationSystem::of(Engine& engine) {
  if (auto* s = engine.system<AnimationSystem>()) return *s;
  return engine.addSystem<AnimationSystem>();
}

void AnimationSystem::add(Animator* animator) {
  // Adding twice is harmless, and an animator held by another system leaves that one first, so it
  // is not evaluated by two.
  if (animator->system_ == this) return;
  if (animator->system_) animator->system_->remove(animator);
  animator->system_ = this;
  animators_.push_back(animator);
}

void AnimationSystem::remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  animator->system_ = nullptr;
  // During a pass the list is walked by index: leave a hole, closed after it.
  if (animating_)
    *it = nullptr;
  else
    animators_.erase(it);
}

std::size_t AnimationSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::animate() {
  const Time& time = engine().time();
  const float scaled = time.frameDelta;
  const float unscaled = std::min(time.unscaledDelta, time.maximumDelta);
  animating_ = true;
  // By index: an animator's events and IK callbacks may enable others.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    // The size is read again on each turn, so an animator enabled during the pass is still
    // evaluated in this frame.
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->evaluate(a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
  }
  animating_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace eng

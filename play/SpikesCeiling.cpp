/*
 * Latches on the first entry by a collider tagged Player, then starts the sound and the animation,
 * either of which may be absent.
 */
#include "play/SpikesCeiling.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

void SpikesCeiling::onTriggerEnter(eng::Collider& other) {
  if (!other.sceneObject().compareTag("Player") || !On) return;
  // The script lives on for kRemoveAfter seconds, and this keeps later entries from firing the
  // trap again.
  On = false;
  if (auto* audio = sceneObject().getComponent<eng::AudioSource>()) audio->play();
  if (SpikesCeilingAnimator) SpikesCeilingAnimator->setTrigger("Enable");
  sceneObject().engine().destroy(this, kRemoveAfter);
}

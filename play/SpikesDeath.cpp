/*
 * Answers a player's entry by starting the fade task, then moving the object that carries the
 * collider; a null FadeRed or Spawn skips its own step only.
 */
#include "play/SpikesDeath.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

void SpikesDeath::onTriggerEnter(eng::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startTask(PlayOneShot("Fade"));
  if (Spawn) other.transform().setPosition(Spawn->position());
}

eng::Task SpikesDeath::PlayOneShot(std::string paramName) {
  if (FadeRed) FadeRed->setTrigger(paramName);
  co_await eng::nextFrame();
}

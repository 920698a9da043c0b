/*
 * Passes the master volume to and from the current engine's AudioSystem, looked up on each call,
 * so no pointer to one is kept.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace eng {

namespace {
AudioSystem* currentSystem() {
  Engine* e = Engine::currentOrNull();
  return e ? AudioSystem::find(*e) : nullptr;
}
}  // namespace

float AudioListener::volume() {
  AudioSystem* s = currentSystem();
  return s ? s->masterVolume() : 1.0f;
}

void AudioListener::setVolume(float v) {
  if (AudioSystem* s = currentSystem()) s->setMasterVolume(v);
}

}  // namespace eng

/*
 * Registers Footstep by name; it stays silent unless source and clip are set.
 */
#include "play/ComanionAiSound.h"

#include "engine/audio/AudioSource.h"

void ComanionAiSound::awake() {
  registerCall("Footstep", [this] { Footstep(); });
}

void ComanionAiSound::Footstep() {
  if (audioS && footstep) audioS->playOneShot(footstep);
}

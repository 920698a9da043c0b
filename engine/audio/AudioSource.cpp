/*
 * Holds a source's settings and turns its calls into requests to the engine's AudioSystem, which
 * owns the voices. Starting a sound first passes canPlay(); the other requests go straight to the
 * system and do nothing, or give false or 0, when there is none. The system reads volume, pitch
 * and loop back from the source, so the setters only store values.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// NaN counts as the low end.
float clampFinite(float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }

// Used only where a sound starts. The flag is static, so a missing system is logged once per
// process, not once per source.
AudioSystem* systemOf(const AudioSource& s) {
  AudioSystem* sys = AudioSystem::find(s.sceneObject().engine());
  static bool told = false;
  if (!sys && !told) {
    told = true;
    logLine("Audio: no audio system is installed; sounds are not played");
  }
  return sys;
}

}  // namespace

void AudioSource::setVolume(float v) { volume_ = clampFinite(v, 0.0f, 1.0f); }
void AudioSource::setPitch(float p) { pitch_ = clampFinite(p, 0.0f, kMaxPitch); }

bool AudioSource::canPlay() const {
  // Before awake (inside a build) the object may already be active: a sound
  // asked for then still plays.
  return enabled() && !destroyRequested() && sceneObject().activeInHierarchy() &&
         !sceneObject().destroyRequested();
}

void AudioSource::play() {
  if (!clip_ || !canPlay()) return;
  if (AudioSystem* sys = systemOf(*this)) {
    // Only the main voice is removed, so a second play() restarts the clip while one-shots ring
    // on.
    sys->stopVoices(*this, true);
    sys->startVoice(*this, clip_, false, 1.0f);
  }
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip || !canPlay()) return;
  if (AudioSystem* sys = systemOf(*this)) sys->startVoice(*this, std::move(clip), true, clampFinite(volumeScale, 0.0f, 16.0f));
}

void AudioSource::stop() {
  if (AudioSystem* sys = AudioSystem::find(sceneObject().engine())) sys->stopVoices(*this);
}

void AudioSource::pause() {
  if (AudioSystem* sys = AudioSystem::find(sceneObject().engine())) sys->pauseVoices(*this, true);
}

void AudioSource::unPause() {
  if (AudioSystem* sys = AudioSystem::find(sceneObject().engine())) sys->pauseVoices(*this, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* sys = AudioSystem::find(sceneObject().engine());
  return sys && sys->playing(*this);
}

bool AudioSource::isPaused() const {
  AudioSystem* sys = AudioSystem::find(sceneObject().engine());
  return sys && sys->paused(*this);
}

float AudioSource::time() const {
  AudioSystem* sys = AudioSystem::find(sceneObject().engine());
  return sys ? sys->mainVoiceTime(*this) : 0.0f;
}

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

// Ends one-shots too, since stop() leaves mainOnly at its default of false.
void AudioSource::onDisable() { stop(); }

}  // namespace eng

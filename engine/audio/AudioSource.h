#pragma once
// A sound player on a scene object: a clip with volume, pitch and loop.
// play() starts the clip from its beginning (restarting it if it plays);
// playOneShot() starts a clip beside whatever plays, so one-shots overlap.
// Volume and pitch apply at once to everything the source plays; pitch is the
// playback rate (2 plays an octave up in half the time). A source plays only
// while its object is active and it is enabled: disabling or destroying it
// stops its sounds; with playOnAwake it starts its clip whenever it becomes
// enabled. Nothing sounds without an installed AudioSystem.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  // Takes effect on the next play(); a playing clip plays on.
  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }

  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void setPitch(float p);   // clamped to [0, kMaxPitch]; 0 holds the sound still
  static constexpr float kMaxPitch = 16;
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  // Off by default: a source added in code does not play by itself.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  void play();
  // Stops everything the source plays, one-shots included.
  void stop();
  void pause();
  void unPause();
  // True while any of its sounds plays (paused ones do not count).
  bool isPlaying() const;
  bool isPaused() const;
  // Plays `clip` once at volume() times `volumeScale` (clamped to [0, 16]).
  void playOneShot(AudioClipPtr clip, float volumeScale = 1);
  // Position of the clip started by play(), in seconds.
  float time() const;

  void onEnable() override;
  void onDisable() override;

 private:
  bool canPlay() const;
  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
};

}  // namespace eng

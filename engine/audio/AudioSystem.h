#pragma once
// The audio system: the engine's mixer. It keeps every playing voice on the
// engine thread and, at the end of each engine frame, mixes as many frames as
// its device asks for and hands them over (see AudioDevice.h for the two
// devices). Positions therefore advance by mixed frames: with the silent
// device, exactly by the frame's real time, so a headless run plays and ends
// sounds as a run with speakers would, and reproducibly.
//
// Installing it: AudioSystem::install(engine, options) once at start-up. The
// device is the SDL output unless the options ask for silence (headless or
// AudioOptions::Device::Silent), the environment variable DG_AUDIO is
// "silent" (or "off", "none", "0"), or SDL audio cannot be opened (a log
// line says why). Without an installed system, audio sources stay silent.
//
// What was played is recorded (play events) when recordPlays is on, which is
// the default for the silent device; tests read the record, and can also
// capture the mixed output.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace eng {

class AudioSource;

struct AudioOptions {
  enum class Device {
    Automatic,  // SDL, unless headless, DG_AUDIO asks for silence, or SDL fails
    Sdl,        // SDL even when DG_AUDIO asks for silence; silent if it fails
    Silent,
  };
  Device device = Device::Automatic;
  bool headless = false;
  int sampleRate = 48000;
  int bufferFrames = 1024;
  // Most voices playing at once; past it the oldest one-shot (or the oldest
  // voice) gives way to the new one.
  std::size_t maxVoices = 64;
  // Defaults to on for the silent device and off for a real one.
  std::optional<bool> recordPlays;
};

// One start of a voice: a play or a one-shot.
struct PlayEvent {
  std::string clip;
  std::string object;  // name of the source's scene object
  float volume = 1;    // the voice's volume (source volume times one-shot scale)
  float pitch = 1;
  double time = 0;       // game time of the frame in which it was started
  double audioTime = 0;  // seconds of audio mixed before it started
  bool oneShot = false;
  bool loop = false;
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem() override;

  // The engine's audio system, or nullptr when none is installed.
  static AudioSystem* find(const Engine& engine);
  // Installs one (or returns the one already installed).
  static AudioSystem& install(Engine& engine, AudioOptions options = {});

  bool silent() const { return device_->silent(); }
  int sampleRate() const { return device_->sampleRate(); }
  std::string deviceName() const { return device_->describe(); }

  // Master volume over everything, in [0, 1] (AudioListener's volume).
  float masterVolume() const { return master_; }
  void setMasterVolume(float v);

  // ---- what was played
  bool recordingPlays() const { return recordPlays_; }
  void setRecordPlays(bool on) { recordPlays_ = on; }
  // The latest play events, oldest first (at most kMaxPlayLog kept).
  const std::deque<PlayEvent>& playLog() const { return playLog_; }
  std::uint64_t playCount() const { return playCount_; }
  void clearPlayLog() { playLog_.clear(); }
  static constexpr std::size_t kMaxPlayLog = 4096;

  // ---- the mixed output, for tests: when capturing, every mixed frame is
  // also kept (interleaved stereo, after master volume and soft clip).
  void setCapture(bool on) { capture_ = on; }
  const std::vector<float>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

  std::uint64_t framesMixed() const { return framesMixed_; }
  double audioTime() const { return static_cast<double>(framesMixed_) / sampleRate(); }
  std::size_t voiceCount() const { return voices_.size(); }

  // Mixes `frames` frames now and hands them to the device (the end of each
  // engine frame does this with the count the device asks for).
  void mix(std::size_t frames);

  void endOfFrame() override;

  // ---- used by AudioSource
  void startVoice(AudioSource& source, AudioClipPtr clip, bool oneShot, float volumeScale);
  void stopVoices(const AudioSource& source, bool mainOnly = false);
  void pauseVoices(const AudioSource& source, bool paused);
  bool playing(const AudioSource& source) const;
  bool paused(const AudioSource& source) const;
  // Position of the source's main voice in seconds of its clip; 0 without one.
  float mainVoiceTime(const AudioSource& source) const;

 private:
  struct Entry {
    Voice voice;
    Ref<AudioSource> owner;
    const AudioSource* ownerKey = nullptr;  // compared only, never dereferenced
    float volumeScale = 1;
    bool oneShot = false;
  };
  void sync();
  void makeRoom();

  AudioOptions options_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<Entry> voices_;
  std::vector<float> scratch_;
  std::vector<float> captured_;
  std::deque<PlayEvent> playLog_;
  std::uint64_t playCount_ = 0;
  std::uint64_t framesMixed_ = 0;
  float master_ = 1;
  bool recordPlays_ = false;
  bool capture_ = false;
};

}  // namespace eng

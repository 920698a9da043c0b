/*
 * Turns requests to play clips into a list of voices and mixes that list into stereo blocks for
 * one output device. startVoice appends an entry tied to its source; at the end of each engine
 * frame, endOfFrame asks the device how many frames it wants and mix produces them. sync links the
 * two sides by refreshing each voice from its source, and it runs before every mix and after every
 * start. Voice order is start order, which makeRoom depends on.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The match is exact and case-sensitive; an unset variable or another value does not ask for
// silence.
bool environmentAsksForSilence() {
  const char* v = std::getenv("DG_AUDIO");
  if (!v) return false;
  std::string_view s(v);
  return s == "silent" || s == "off" || s == "none" || s == "0";
}

// Mixing runs in blocks of this many frames.
constexpr std::size_t kBlock = 1024;

}  // namespace

AudioSystem::AudioSystem(AudioOptions options) : options_(options) {
  using D = AudioOptions::Device;
  bool wantSdl = options_.device == D::Sdl ||
                 (options_.device == D::Automatic && !options_.headless && !environmentAsksForSilence());
  if (wantSdl) {
    std::string error;
    device_ = openSdlAudioDevice(options_.sampleRate, options_.bufferFrames, error);
    if (!device_) logLine("Audio: " + error + "; using the silent device");
  }
  if (!device_) device_ = makeSilentAudioDevice(options_.sampleRate);
  // Decided after the device is settled, so falling back from SDL to the silent device also turns
  // recording on by default.
  recordPlays_ = options_.recordPlays.value_or(device_->silent());
  // With a limit of 0, makeRoom would never finish and would erase from an empty list.
  options_.maxVoices = std::max<std::size_t>(options_.maxVoices, 1);
  scratch_.resize(2 * kBlock);
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::find(const Engine& engine) { return engine.system<AudioSystem>(); }

AudioSystem& AudioSystem::install(Engine& engine, AudioOptions options) {
  if (AudioSystem* s = find(engine)) return *s;
  return engine.addSystem<AudioSystem>(options);
}

// NaN is tested first because std::clamp would pass it through.
void AudioSystem::setMasterVolume(float v) { master_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::makeRoom() {
  while (voices_.size() >= options_.maxVoices) {
    // New voices go to the back and erasing keeps the order, so the first match is the oldest
    // one-shot.
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Entry& e) { return e.oneShot; });
    voices_.erase(it != voices_.end() ? it : voices_.begin());
  }
}

// Leaves the source's other voices playing; restarting the main clip takes a stopVoices call with
// mainOnly first.
void AudioSystem::startVoice(AudioSource& source, AudioClipPtr clip, bool oneShot, float volumeScale) {
  if (!clip) return;
  makeRoom();
  Entry e;
  e.owner = Ref<AudioSource>(source);
  e.ownerKey = &source;
  e.volumeScale = volumeScale;
  e.oneShot = oneShot;
  e.voice.clip = clip;
  voices_.push_back(std::move(e));
  // The new entry has a live owner and has not ended, so sync keeps it and voices_.back() below is
  // still this voice.
  sync();  // gain, step and loop from the source, for the record below

  ++playCount_;
  if (!recordPlays_) return;
  PlayEvent ev;
  ev.clip = clip->name();
  ev.object = source.sceneObject().name();
  ev.volume = voices_.back().voice.gain;
  ev.pitch = source.pitch();
  ev.time = engine().time().time;
  ev.audioTime = audioTime();
  ev.oneShot = oneShot;
  ev.loop = voices_.back().voice.loop;
  playLog_.push_back(std::move(ev));
  if (playLog_.size() > kMaxPlayLog) playLog_.pop_front();
}

void AudioSystem::stopVoices(const AudioSource& source, bool mainOnly) {
  std::erase_if(voices_, [&](const Entry& e) { return e.ownerKey == &source && (!mainOnly || !e.oneShot); });
}

void AudioSystem::pauseVoices(const AudioSource& source, bool paused) {
  for (auto& e : voices_)
    if (e.ownerKey == &source) e.voice.paused = paused;
}

bool AudioSystem::playing(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Entry& e) {
    // A destroyed source's entries remain until the next sync and a new source could reuse its
    // address, so owner is checked as well as the key.
    return e.ownerKey == &source && e.owner && !e.voice.paused && !e.voice.ended;
  });
}

bool AudioSystem::paused(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Entry& e) { return e.ownerKey == &source && e.owner && e.voice.paused; });
}

float AudioSystem::mainVoiceTime(const AudioSource& source) const {
  for (auto& e : voices_)
    if (e.ownerKey == &source && !e.oneShot && e.owner)
      return static_cast<float>(e.voice.position / e.voice.clip->sampleRate());
  return 0.0f;
}

// Drops the voices of destroyed sources and copies volume, pitch and loop
// from the live ones, so that a change to a source applies at once.
void AudioSystem::sync() {
  std::erase_if(voices_, [](const Entry& e) { return !e.owner || e.voice.ended; });
  const double rate = sampleRate();
  for (auto& e : voices_) {
    const AudioSource& s = *e.owner;
    e.voice.gain = s.volume() * e.volumeScale;
    // Clip frames per output frame: pitch 2 on a 24000 Hz clip with a 48000 Hz device gives 1.
    e.voice.step = s.pitch() * e.voice.clip->sampleRate() / rate;
    // One-shots keep the default loop = false, so they end even on a looping source.
    if (!e.oneShot) e.voice.loop = s.loop();
  }
}

void AudioSystem::mix(std::size_t frames) {
  sync();
  while (frames > 0) {
    // scratch_ holds one block, so 2500 frames go out as 1024, 1024 and 452; voices carry their
    // position across blocks.
    std::size_t n = std::min(frames, kBlock);
    // mixVoice adds to the buffer, so the previous block must be cleared first.
    std::fill(scratch_.begin(), scratch_.begin() + 2 * n, 0.0f);
    for (auto& e : voices_) mixVoice(e.voice, scratch_.data(), n);
    finishMix(scratch_.data(), n, master_);
    device_->submit(scratch_.data(), n);
    if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.begin() + 2 * n);
    framesMixed_ += n;
    frames -= n;
  }
  std::erase_if(voices_, [](const Entry& e) { return e.voice.ended; });
}

void AudioSystem::endOfFrame() { mix(device_->framesWanted(engine().time().unscaledDelta)); }

}  // namespace eng

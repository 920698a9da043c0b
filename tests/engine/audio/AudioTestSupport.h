#pragma once
// Helpers of the audio tests: an engine with the silent audio system that
// captures its output, a sine clip, and RMS over captured frames.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace audiotest {

constexpr int kRate = 48000;
constexpr std::size_t kFramesPerEngineFrame = kRate / 60;  // the headless frame time is 1/60 s

inline eng::AudioOptions silentOptions() {
  eng::AudioOptions o;
  o.device = eng::AudioOptions::Device::Silent;
  o.sampleRate = kRate;
  return o;
}

// A sine of `amplitude` lasting `frames` frames at `rate`.
inline eng::AudioClipPtr sineClip(std::size_t frames, float amplitude = 0.5f, int rate = kRate,
                                  std::string name = "sine") {
  std::vector<float> s(frames);
  for (std::size_t i = 0; i < frames; ++i)
    s[i] = amplitude * static_cast<float>(std::sin(6.283185307179586 * 440.0 * static_cast<double>(i) / rate));
  return eng::makeClip(std::move(name), 1, rate, std::move(s));
}

// RMS of interleaved samples [from, to).
inline double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = std::size_t(-1)) {
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

struct AudioWorld {
  eng::Engine engine;
  eng::AudioSystem& audio;
  AudioWorld() : audio(eng::AudioSystem::install(engine, silentOptions())) { audio.setCapture(true); }

  eng::AudioSource& source(eng::AudioClipPtr clip, const std::string& name = "speaker") {
    auto& src = engine.createObject(name).addComponent<eng::AudioSource>();
    src.setClip(std::move(clip));
    return src;
  }
};

}  // namespace audiotest

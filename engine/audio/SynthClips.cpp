#include "engine/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/core/Random.h"

namespace eng {
namespace {

constexpr double kTwoPi = 6.283185307179586;

std::size_t frameCount(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

void checkRate(int rate) {
  if (rate <= 0) throw std::invalid_argument("synthesized clip: sample rate must be positive");
}

// A one-pole low-pass filter; `cutoff` in Hz.
struct LowPass {
  double y = 0;
  double step(double x, double cutoff, int rate) {
    double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    y += a * (x - y);
    return y;
  }
};

// Scales the samples so that the loudest one has magnitude `peak`.
void normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  for (float& v : s) v = v / m * peak;
}

// A short fade at both ends so that a one-shot clip starts and ends at rest.
void fadeEnds(std::vector<float>& s, int channels, int rate, double seconds = 0.002) {
  std::size_t frames = s.size() / static_cast<std::size_t>(channels);
  std::size_t n = std::min(frames / 2, frameCount(seconds, rate));
  for (std::size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    for (int c = 0; c < channels; ++c) {
      s[i * channels + c] *= g;
      s[(frames - 1 - i) * channels + c] *= g;
    }
  }
}

float noise(Random& rng) { return rng.range(-1.0f, 1.0f); }

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

AudioClipPtr finishMono(const char* name, std::vector<float> s, int rate, float peak) {
  normalize(s, peak);
  fadeEnds(s, 1, rate);
  return makeClip(name, 1, rate, std::move(s));
}

}  // namespace

AudioClipPtr synthClick(int rate) {
  checkRate(rate);
  Random rng(101);
  std::vector<float> s(frameCount(0.03, rate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double tone = std::sin(kTwoPi * 1800.0 * t) * std::exp(-t / 0.004);
    double tick = noise(rng) * std::exp(-t / 0.0015);
    s[i] = static_cast<float>(0.7 * tone + 0.3 * tick);
  }
  return finishMono(clipnames::click, std::move(s), rate, 0.6f);
}

AudioClipPtr synthShot(int rate) {
  checkRate(rate);
  Random rng(202);
  std::vector<float> s(frameCount(0.35, rate));
  LowPass lp;
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double cutoff = 800.0 + 5200.0 * std::exp(-t / 0.04);
    double burst = lp.step(noise(rng), cutoff, rate) * std::exp(-t / 0.06);
    double hz = 45.0 + 95.0 * std::exp(-t / 0.05);  // the thump sweeps down
    phase += kTwoPi * hz / rate;
    double thump = std::sin(phase) * std::exp(-t / 0.08);
    s[i] = static_cast<float>(1.4 * burst + 0.6 * thump);
  }
  return finishMono(clipnames::shot, std::move(s), rate, 0.9f);
}

AudioClipPtr synthFootstep(int rate) {
  checkRate(rate);
  Random rng(303);
  std::vector<float> s(frameCount(0.14, rate));
  LowPass lp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double env = std::min(1.0, t / 0.005) * std::exp(-t / 0.04);
    double scuff = lp.step(noise(rng), 700.0, rate) * env;
    double thud = std::sin(kTwoPi * 90.0 * t) * std::exp(-t / 0.03);
    s[i] = static_cast<float>(2.0 * scuff + 0.5 * thud);
  }
  return finishMono(clipnames::footstep, std::move(s), rate, 0.6f);
}

AudioClipPtr synthLever(int rate) {
  checkRate(rate);
  Random rng(404);
  std::vector<float> s(frameCount(0.5, rate));
  LowPass lp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    // A ratchet of five clicks, then the clunk of the lever hitting its stop.
    for (int k = 0; k < 5; ++k) {
      double tk = t - 0.06 * k;
      if (tk >= 0 && tk < 0.03) v += 0.5 * std::sin(kTwoPi * 2500.0 * tk) * std::exp(-tk / 0.004);
    }
    double tc = t - 0.3;
    double n = lp.step(noise(rng), 1500.0, rate);
    if (tc >= 0) {
      double e = std::exp(-tc / 0.08);
      v += (0.8 * std::sin(kTwoPi * 110.0 * tc) + 0.4 * std::sin(kTwoPi * 220.0 * tc) + 0.6 * n) * e;
    }
    s[i] = static_cast<float>(v);
  }
  return finishMono(clipnames::lever, std::move(s), rate, 0.8f);
}

AudioClipPtr synthSpikes(int rate) {
  checkRate(rate);
  Random rng(505);
  std::vector<float> s(frameCount(0.7, rate));
  LowPass low, high;
  const double partials[] = {523.0, 1177.0, 1907.0, 2893.0};  // inharmonic: metal
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double ring = 0;
    for (int k = 0; k < 4; ++k) ring += std::sin(kTwoPi * partials[k] * t) / (k + 1);
    ring *= std::exp(-t / 0.15);
    // A band of noise (low-pass minus a lower low-pass) that swells and dies: the whoosh.
    double n = noise(rng);
    double band = low.step(n, 3000.0, rate) - high.step(n, 600.0, rate);
    double swell = std::min(1.0, t / 0.15) * std::exp(-std::max(0.0, t - 0.15) / 0.12);
    s[i] = static_cast<float>(0.6 * ring + 1.5 * band * swell);
  }
  return finishMono(clipnames::spikes, std::move(s), rate, 0.8f);
}

AudioClipPtr synthCoin(int rate) {
  checkRate(rate);
  std::vector<float> s(frameCount(0.35, rate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // B5 then E6, each a square wave made of its first odd harmonics.
    bool second = t >= 0.08;
    double hz = second ? midiHz(88) : midiHz(83);
    double tn = second ? t - 0.08 : t;
    double sq = 0;
    for (int h = 1; h <= 7; h += 2) sq += std::sin(kTwoPi * hz * h * tn) / h;
    double env = second ? std::exp(-tn / 0.1) : 1.0;
    s[i] = static_cast<float>(sq * env);
  }
  return finishMono(clipnames::coin, std::move(s), rate, 0.5f);
}

AudioClipPtr synthMenuTheme(int rate) {
  checkRate(rate);
  // Four bars of eighth notes at 120 beats a minute (4 s): Am, F, C, E.
  const int melody[16] = {69, 72, 76, 72, 65, 69, 72, 69, 67, 72, 76, 72, 64, 68, 71, 68};
  const int bass[4] = {45, 41, 48, 40};
  const double note = 0.25, bar = 1.0;
  std::size_t frames = frameCount(16 * note, rate);
  std::vector<float> s(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    int n = std::min(15, static_cast<int>(t / note));
    double tn = t - n * note;
    // Every note rises, decays and is silent before its slot ends, so the
    // loop point falls on silence and the loop is seamless.
    double tail = std::clamp((note - tn) / 0.01, 0.0, 1.0);
    double env = std::min(1.0, tn / 0.01) * std::exp(-tn / 0.12) * tail;
    double hz = midiHz(melody[n]);
    double mel = (std::sin(kTwoPi * hz * tn) + std::sin(kTwoPi * 3 * hz * tn) / 9.0) * env;
    int b = std::min(3, static_cast<int>(t / bar));
    double tb = t - b * bar;
    double btail = std::clamp((bar - tb) / 0.02, 0.0, 1.0);
    double benv = std::min(1.0, tb / 0.02) * std::exp(-tb / 0.6) * btail;
    double bhz = midiHz(bass[b]);
    double bs = (std::sin(kTwoPi * bhz * tb) + 0.3 * std::sin(kTwoPi * 2 * bhz * tb)) * benv;
    s[2 * i] = static_cast<float>(0.45 * mel + 0.55 * bs);
    s[2 * i + 1] = static_cast<float>(0.55 * mel + 0.45 * bs);
  }
  normalize(s, 0.6f);
  return makeClip(clipnames::menuTheme, 2, rate, std::move(s));
}

AudioClipPtr synthAmbience(int rate) {
  checkRate(rate);
  Random rng(606);
  const double seconds = 4.0, fade = 0.25;
  std::size_t frames = frameCount(seconds, rate);
  std::size_t extra = frameCount(fade, rate);
  std::vector<double> raw((frames + extra) * 2);
  LowPass lp[2];
  for (std::size_t i = 0; i < frames + extra; ++i) {
    double t = static_cast<double>(i) / rate;
    // The slow swell has the loop's period, so it joins up at the loop point.
    double swell = 0.7 + 0.3 * std::sin(kTwoPi * t / seconds);
    for (int c = 0; c < 2; ++c) raw[2 * i + c] = lp[c].step(noise(rng), 400.0, rate) * swell;
  }
  // Cross-fade the tail past the loop length into the head: the last sample
  // of the clip then leads straight into the first one.
  std::vector<float> s(frames * 2);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) {
      double v = raw[2 * i + c];
      if (i < extra) {
        double g = static_cast<double>(i) / static_cast<double>(extra);
        v = v * g + raw[2 * (frames + i) + c] * (1.0 - g);
      }
      s[2 * i + c] = static_cast<float>(v);
    }
  normalize(s, 0.35f);
  return makeClip(clipnames::ambience, 2, rate, std::move(s));
}

std::vector<AudioClipPtr> synthesizeClips(int rate) {
  return {synthClick(rate), synthMenuTheme(rate), synthShot(rate),  synthFootstep(rate),
          synthLever(rate), synthSpikes(rate),    synthCoin(rate), synthAmbience(rate)};
}

}  // namespace eng

/*
 * Adds voices one at a time into an interleaved stereo buffer, then scales and limits the sum in
 * place. Because mixVoice accumulates, the buffer must be zeroed before the first voice, and
 * finishMix runs once after the last. The playback position lives in the Voice, so a sound carries
 * on from one buffer to the next.
 */
#include "engine/audio/Mixer.h"

#include <cmath>

namespace eng {

float softClip(float x) {
  float a = std::fabs(x);
  if (a <= kSoftClipKnee) return x;
  constexpr float room = 1.0f - kSoftClipKnee;
  // With the knee at 0.75 the room is 0.25, so an input of 1.0 becomes 0.75 + 0.25 * tanh(1),
  // about 0.94.
  float y = kSoftClipKnee + room * std::tanh((a - kSoftClipKnee) / room);
  return std::copysign(y, x);
}

void mixVoice(Voice& v, float* out, std::size_t frames) {
  if (v.ended || v.paused || !v.clip) return;
  const AudioClip& clip = *v.clip;
  const std::size_t len = clip.frames();
  if (len == 0) {
    v.ended = true;
    return;
  }
  const float* d = clip.samples().data();
  const bool stereo = clip.channels() == 2;
  const double dlen = static_cast<double>(len);
  for (std::size_t i = 0; i < frames; ++i) {
    if (v.position >= dlen) {
      if (!v.loop) {
        v.ended = true;
        return;
      }
      // The remainder keeps the fractional overshoot: at length 100, position 100.5 wraps to 0.5.
      v.position = std::fmod(v.position, dlen);
    }
    const std::size_t i0 = static_cast<std::size_t>(v.position);
    const float f = static_cast<float>(v.position - static_cast<double>(i0));
    // The frame after the last one is the first (looping) or silence.
    std::size_t i1 = i0 + 1;
    bool has1 = i1 < len;
    if (!has1 && v.loop) {
      i1 = 0;
      has1 = true;
    }
    float l, r;
    if (stereo) {
      float l0 = d[2 * i0], r0 = d[2 * i0 + 1];
      float l1 = has1 ? d[2 * i1] : 0.0f, r1 = has1 ? d[2 * i1 + 1] : 0.0f;
      l = l0 + (l1 - l0) * f;
      r = r0 + (r1 - r0) * f;
    } else {
      float s0 = d[i0], s1 = has1 ? d[i1] : 0.0f;
      l = r = s0 + (s1 - s0) * f;
    }
    out[2 * i] += l * v.gain;
    out[2 * i + 1] += r * v.gain;
    v.position += v.step;
  }
  if (!v.loop && v.position >= dlen) v.ended = true;
}

void finishMix(float* out, std::size_t frames, float master) {
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = softClip(out[i] * master);
}

}  // namespace eng

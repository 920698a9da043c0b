#pragma once
// The mixer: adds playing voices into a stereo float buffer. Each voice reads
// its clip at a fractional position with linear interpolation between
// neighbouring frames, so a step other than 1 (pitch, or a clip rate that
// differs from the device rate) resamples the clip. A mono clip feeds both
// channels. The sum is scaled by the master volume and passed through a soft
// clip that leaves quiet signals untouched and keeps loud sums within [-1, 1].
#include <cstddef>

#include "engine/audio/AudioClip.h"

namespace eng {

struct Voice {
  AudioClipPtr clip;
  double position = 0;  // in clip frames
  double step = 1;      // clip frames advanced per output frame
  float gain = 1;
  bool loop = false;
  bool paused = false;
  bool ended = false;   // a non-looping voice that has run past its clip's end
};

// Below this magnitude the soft clip is the identity.
inline constexpr float kSoftClipKnee = 0.75f;

// Identity up to the knee, then a tanh curve that meets it with the same slope
// and rises towards 1, never past it.
float softClip(float x);

// Adds `frames` frames of the voice into `out` (interleaved stereo) and
// advances it. A paused or ended voice adds nothing.
void mixVoice(Voice& voice, float* out, std::size_t frames);

// The last step of a mix: scales the summed voices in `out` by `master` and
// soft-clips them.
void finishMix(float* out, std::size_t frames, float master);

}  // namespace eng

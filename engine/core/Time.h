#pragma once
// Frame time, fixed step, time scale and game time of the running engine.
#include <cstdint>

namespace eng {

struct Time {
  float frameDelta = 0;          // scaled time of this frame
  float unscaledDelta = 0;       // real time of this frame
  float fixedDelta = 0.02f;      // length of one fixed step
  float timeScale = 1;           // 0 pauses game time, 2 runs it twice as fast (negative or NaN: 0)
  float maximumDelta = 1.0f / 3;  // longer real frames are cut to this
  double time = 0;               // scaled game time at the start of this frame
  double unscaledTime = 0;
  double fixedTime = 0;
  std::uint64_t frameCount = 0;  // frames begun so far
  bool inFixedStep = false;
  // Scaled time of the current step: the fixed step inside fixed updates.
  float deltaTime() const { return inFixedStep ? fixedDelta : frameDelta; }
};

}  // namespace eng

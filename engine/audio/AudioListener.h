#pragma once
// The listener's master volume: one level over every sound of the current
// engine, in [0, 1]. It lives in the engine's AudioSystem; without one,
// volume() is 1 and setVolume does nothing.
namespace eng {

class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);
};

}  // namespace eng

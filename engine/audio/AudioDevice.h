#pragma once
// Where mixed audio goes. The engine thread mixes and hands stereo float
// frames to the device; the device says how many frames it wants each engine
// frame. Two devices exist: the SDL device (a real output; its callback runs
// on SDL's audio thread and reads from a lock-free ring) and the silent device
// (no output; it asks for exactly the frames that the frame's real time
// covers and discards them, so playback keeps time without hardware).
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int sampleRate() const = 0;
  virtual bool silent() const = 0;
  virtual std::string describe() const = 0;
  // Frames to mix now, at the end of an engine frame of `realDelta` seconds.
  virtual std::size_t framesWanted(double realDelta) = 0;
  // Takes `frames` interleaved stereo frames.
  virtual void submit(const float* stereo, std::size_t frames) = 0;
};

std::unique_ptr<AudioDevice> makeSilentAudioDevice(int sampleRate);

// Opens the default SDL output (float, stereo) at about `sampleRate` with a
// buffer of about `bufferFrames`; the device may choose another rate, which
// sampleRate() then reports. nullptr with `error` set when SDL audio cannot
// be started or no device opens.
std::unique_ptr<AudioDevice> openSdlAudioDevice(int sampleRate, int bufferFrames, std::string& error);

}  // namespace eng

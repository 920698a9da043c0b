// The SDL output. SDL calls `fill` on its own audio thread; the engine thread
// writes into the ring in `submit`. The ring is the only state they share.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SampleRing.h"

namespace eng {
namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() : ring_(1 << 16) {}  // 32768 stereo frames, over half a second
  ~SdlAudioDevice() override {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(int rate, int bufferFrames, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL audio did not start: ") + SDL_GetError();
      return false;
    }
    subsystemUp_ = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
      error = std::string("no audio output opened: ") + SDL_GetError();
      return false;
    }
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "?";
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int sampleRate() const override { return rate_; }
  bool silent() const override { return false; }
  std::string describe() const override {
    return "SDL device (" + driver_ + ") at " + std::to_string(rate_) + " Hz, buffer " +
           std::to_string(bufferFrames_) + " frames";
  }

  std::size_t framesWanted(double realDelta) override {
    // Keep about two device buffers or two engine frames queued, whichever
    // is more, so that a frame that runs a little long does not starve SDL.
    double frameFrames = std::isfinite(realDelta) && realDelta > 0 ? realDelta * rate_ : 0.0;
    std::size_t target = std::max<std::size_t>(2 * static_cast<std::size_t>(bufferFrames_),
                                               static_cast<std::size_t>(std::ceil(2 * frameFrames)));
    target = std::min(target, ring_.capacity() / 2 - 1);
    std::size_t queued = ring_.size() / 2;
    return target > queued ? target - queued : 0;
  }

  void submit(const float* stereo, std::size_t frames) override { ring_.write(stereo, 2 * frames); }

 private:
  static void fill(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    float* out = reinterpret_cast<float*>(stream);
    std::size_t want = static_cast<std::size_t>(len) / sizeof(float);
    std::size_t got = self->ring_.read(out, want);
    // Too little queued: the rest is silence.
    if (got < want) std::memset(out + got, 0, (want - got) * sizeof(float));
  }

  SampleRing ring_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystemUp_ = false;
  int rate_ = 48000;
  int bufferFrames_ = 1024;
  std::string driver_;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice(int sampleRate, int bufferFrames, std::string& error) {
  auto dev = std::make_unique<SdlAudioDevice>();
  if (!dev->open(sampleRate > 0 ? sampleRate : 48000, bufferFrames, error)) return nullptr;
  return dev;
}

}  // namespace eng

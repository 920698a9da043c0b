#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace eng {
namespace {

class SilentAudioDevice final : public AudioDevice {
 public:
  explicit SilentAudioDevice(int rate) : rate_(rate) {}
  int sampleRate() const override { return rate_; }
  bool silent() const override { return true; }
  std::string describe() const override { return "silent device at " + std::to_string(rate_) + " Hz"; }

  std::size_t framesWanted(double realDelta) override {
    if (!std::isfinite(realDelta) || realDelta <= 0) return 0;
    // The fraction of a frame left over is carried to the next engine frame,
    // so that over many frames the count matches the elapsed time exactly.
    carry_ += realDelta * rate_;
    double whole = std::floor(carry_);
    carry_ -= whole;
    return static_cast<std::size_t>(whole);
  }
  void submit(const float*, std::size_t) override {}

 private:
  int rate_;
  double carry_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> makeSilentAudioDevice(int sampleRate) {
  return std::make_unique<SilentAudioDevice>(sampleRate > 0 ? sampleRate : 48000);
}

}  // namespace eng

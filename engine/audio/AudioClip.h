#pragma once
// A sound held in memory: interleaved float samples (mono or stereo) at a
// sample rate, with a name. Clips never change once made, so they are shared
// through AudioClipPtr by every source that plays them.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // Throws std::invalid_argument for a channel count other than 1 or 2, a
  // sample rate that is not positive, a sample count that is not a whole
  // number of frames, or a sample that is not finite.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Samples per channel.
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Length in seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
  }

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr makeClip(std::string name, int channels, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

}  // namespace eng

/*
 * Builds a clip and checks it once, so that code reading a finished clip need not test its format
 * again.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace eng {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
  // Uses name_ because the parameter name has already been moved from.
  const std::string who = "audio clip '" + name_ + "': ";
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument(who + "channels must be 1 or 2, not " + std::to_string(channels_));
  if (sampleRate_ <= 0) throw std::invalid_argument(who + "sample rate must be positive");
  // The remainder relies on the channel check above; 5 stereo samples leave a remainder of 1 and
  // are refused.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument(who + std::to_string(samples_.size()) + " samples are not a whole number of " +
                                std::to_string(channels_) + "-channel frames");
  for (std::size_t i = 0; i < samples_.size(); ++i)
    if (!std::isfinite(samples_[i]))
      throw std::invalid_argument(who + "sample " + std::to_string(i) + " is not a finite number");
}

}  // namespace eng

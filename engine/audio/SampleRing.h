#pragma once
// A lock-free ring of float samples for one writer thread and one reader
// thread: the engine thread writes mixed audio, the audio device's callback
// thread reads it. Neither side ever blocks or allocates.
#include <atomic>
#include <cstddef>
#include <vector>

namespace eng {

class SampleRing {
 public:
  // Room for `capacity` samples, rounded up to a power of two.
  explicit SampleRing(std::size_t capacity);

  std::size_t capacity() const { return buffer_.size(); }
  // Samples written and not yet read.
  std::size_t size() const;

  // Writer side: copies up to `n` samples; returns how many fitted.
  std::size_t write(const float* src, std::size_t n);
  // Reader side: copies up to `n` samples; returns how many there were.
  std::size_t read(float* dst, std::size_t n);

 private:
  std::vector<float> buffer_;
  std::size_t mask_;
  // Running totals of samples written and read; their difference is the fill.
  std::atomic<std::size_t> written_{0};
  std::atomic<std::size_t> read_{0};
};

}  // namespace eng

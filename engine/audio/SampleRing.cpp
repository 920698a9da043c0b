/*
 * Moves floats from one writer to one reader through two growing counters, each stored by one side
 * only. Each release store follows its copy and pairs with the other side's acquire load, so
 * samples are visible before they are counted and slots are reused only after being read.
 */
#include "engine/audio/SampleRing.h"

#include <algorithm>
#include <bit>

namespace eng {

SampleRing::SampleRing(std::size_t capacity)
    : buffer_(std::bit_ceil(std::max<std::size_t>(capacity, 2))), mask_(buffer_.size() - 1) {}

std::size_t SampleRing::size() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

std::size_t SampleRing::write(const float* src, std::size_t n) {
  const std::size_t w = written_.load(std::memory_order_relaxed);
  const std::size_t r = read_.load(std::memory_order_acquire);
  // With capacity 8, w = 10 and r = 4, six samples are queued and two fit; unsigned subtraction
  // stays right when the totals wrap.
  n = std::min(n, buffer_.size() - (w - r));
  for (std::size_t i = 0; i < n; ++i) buffer_[(w + i) & mask_] = src[i];
  written_.store(w + n, std::memory_order_release);
  return n;
}

std::size_t SampleRing::read(float* dst, std::size_t n) {
  const std::size_t r = read_.load(std::memory_order_relaxed);
  const std::size_t w = written_.load(std::memory_order_acquire);
  n = std::min(n, w - r);
  for (std::size_t i = 0; i < n; ++i) dst[i] = buffer_[(r + i) & mask_];
  read_.store(r + n, std::memory_order_release);
  return n;
}

}  // namespace eng

#pragma once
// Frame statistics as JSON lines: one for every second of frame time, with
// the mean frame time of that second and the counts of its last frame, and a
// last one at finish with the mean over the whole run.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/render/FrameStats.h"

namespace eng {

class StatsReporter {
 public:
  explicit StatsReporter(std::function<void(const std::string&)> sink) : sink_(std::move(sink)) {}
  void frame(double frameMs, const FrameStats& stats, std::size_t objects);
  // The closing line (once; later calls do nothing).
  void finish();

 private:
  std::function<void(const std::string&)> sink_;
  FrameStats last_;
  std::size_t objects_ = 0;
  double intervalMs_ = 0, totalMs_ = 0;
  long intervalFrames_ = 0, totalFrames_ = 0;
  bool finished_ = false;
};

}  // namespace eng

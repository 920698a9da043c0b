/*
 * Accumulates frame times for the current interval and the whole run, and passes finished lines to
 * the sink.
 */
#include "engine/render/StatsReporter.h"

namespace eng {

void StatsReporter::frame(double frameMs, const FrameStats& stats, std::size_t objects) {
  last_ = stats;
  objects_ = objects;
  intervalMs_ += frameMs;
  totalMs_ += frameMs;
  ++intervalFrames_;
  ++totalFrames_;
  // With 16 ms frames this fires on frame 63, at 1008 ms; the next interval starts from zero.
  if (intervalMs_ >= 1000.0) {
    sink_(statsJsonLine(intervalMs_ / static_cast<double>(intervalFrames_), last_, objects_));
    intervalMs_ = 0;
    intervalFrames_ = 0;
  }
}

void StatsReporter::finish() {
  if (finished_) return;
  finished_ = true;
  double mean = totalFrames_ > 0 ? totalMs_ / static_cast<double>(totalFrames_) : 0.0;
  sink_(statsJsonLine(mean, last_, objects_));
}

}  // namespace eng

/*
 * Formats one frame's counters as a single JSON object with no line break at the end; the caller
 * has to add one.
 */
#include "engine/render/FrameStats.h"

#include <cmath>
#include <cstdio>

namespace eng {

std::string statsJsonLine(double frameMs, const FrameStats& s, std::size_t objects) {
  if (!std::isfinite(frameMs)) frameMs = 0;  // JSON has no NaN or infinity
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"frameMs\": %.3f, \"drawCalls\": %d, \"instances\": %d, \"objects\": %zu}", frameMs,
                s.drawCalls, s.instances, objects);
  return buf;
}

}  // namespace eng

#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
// A capture collects the lines of its own thread.
thread_local LogCapture* gCapture = nullptr;
}

void logLine(std::string_view line) {
  if (gCapture) {
    gCapture->lines_.emplace_back(line);
    if (!gCapture->echo_) return;
  }
  // One call, so that lines of several threads never mix.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(gCapture) { gCapture = this; }

LogCapture::~LogCapture() { gCapture = previous_; }

bool LogCapture::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng

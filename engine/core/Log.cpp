#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
// A capture collects the lines of its own thread.
thread_local LogCapture* gCapture = nullptr;
// The strings a cleared capture keeps for its next lines.
constexpr std::size_t kSpareLines = 16;
}

void logLine(std::string_view line) {
  if (gCapture) {
    gCapture->add(line);
    if (!gCapture->echo_) return;
  }
  // One call, so that lines of several threads never mix.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(gCapture) { gCapture = this; }

LogCapture::~LogCapture() { gCapture = previous_; }

void LogCapture::add(std::string_view line) {
  if (spare_.empty()) {
    lines_.emplace_back(line);
    return;
  }
  lines_.push_back(std::move(spare_.back()));
  spare_.pop_back();
  lines_.back().assign(line);
}

void LogCapture::clear() {
  for (std::size_t i = 0; i < lines_.size() && spare_.size() < kSpareLines; ++i) spare_.push_back(std::move(lines_[i]));
  lines_.clear();
}

bool LogCapture::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng

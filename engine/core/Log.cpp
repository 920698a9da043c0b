/*
 * Sends each line to the innermost LogCapture, if one exists, and to standard error unless that
 * capture has echo off. Captures form a stack linked through previous_, so they must be destroyed
 * in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
LogCapture* gCapture = nullptr;
}

void logLine(std::string_view line) {
  if (gCapture) {
    gCapture->lines_.emplace_back(line);
    if (!gCapture->echo_) return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(gCapture) { gCapture = this; }

LogCapture::~LogCapture() { gCapture = previous_; }

bool LogCapture::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng

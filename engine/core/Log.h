#pragma once
// The engine log: plain lines to standard error. A LogCapture collects the
// lines its thread writes while it lives (tests read them) and, by default,
// keeps them off standard error.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void logLine(std::string_view line);

class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  // Empties the lines; a few of their strings are kept for the next lines,
  // so that a capture cleared for each of many runs (one per level) stops
  // allocating.
  void clear();

 private:
  friend void logLine(std::string_view line);
  void add(std::string_view line);
  std::vector<std::string> lines_;
  std::vector<std::string> spare_;
  bool echo_;
  LogCapture* previous_;
};

}  // namespace eng

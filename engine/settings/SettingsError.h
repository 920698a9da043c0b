#pragma once
// The one exception type of the settings store: a value that cannot be stored,
// a data directory that cannot be created, a file that cannot be written.
// Messages name the key or the path concerned.
#include <stdexcept>
#include <string>

namespace eng {

class SettingsError : public std::runtime_error {
 public:
  explicit SettingsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace eng

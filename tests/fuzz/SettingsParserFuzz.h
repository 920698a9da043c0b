#pragma once
// The body of the settings parser's fuzz target, shared by the libFuzzer
// program (fuzz_settings_parser.cpp) and the corpus test that runs under any
// compiler. On any input the parser either refuses the text with its own
// error, or gives entries that are written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/settings/SettingsFormat.h"

// Returns whether the input parsed.
inline bool fuzzSettingsParserOnce(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::SettingsMap entries;
  try {
    entries = eng::parseSettings(text);
  } catch (const eng::SettingsParseError&) {
    return false;
  }
  const eng::SettingsMap again = eng::parseSettings(eng::formatSettings(entries));
  if (again.size() != entries.size()) std::abort();
  for (const auto& [key, value] : entries) {
    auto it = again.find(key);
    if (it == again.end() || !eng::sameSettingValue(it->second, value)) std::abort();
  }
  return true;
}

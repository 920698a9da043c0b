#pragma once
// The body of the theme loader's fuzz target, shared by the libFuzzer program
// (fuzz_theme_loader.cpp) and by the corpus test that runs under any compiler.
//
// Besides not crashing, the loader must keep three promises on any input:
// a theme comes back exactly when there are no faults; every fault message is
// plain printable ASCII; and a theme that loads is written and read back
// unchanged. A broken promise aborts, which the fuzzer and the test both see.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dressing/ThemeLoader.h"
#include "dressing/ThemeWriter.h"

inline void fuzzThemeRequire(bool condition) {
  if (!condition) std::abort();
}

// Returns whether the input loaded as a theme.
inline bool fuzzThemeLoaderOnce(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ThemeLoadOptions options;
  // Template names starting with "missing" do not exist, so the template
  // check is reached too.
  options.templateExists = [](const std::string& name) { return name.rfind("missing", 0) != 0; };

  const ThemeLoadResult result = loadThemeFromString(text, "fuzz.json", options);
  fuzzThemeRequire(result.ok() == result.faults.empty());
  for (const ThemeFault& fault : result.faults) {
    const std::string message = fault.message();
    fuzzThemeRequire(!fault.rule.empty());
    for (unsigned char c : message) fuzzThemeRequire(c >= 0x20 && c < 0x7f);
  }
  if (result.ok()) {
    const ThemeLoadResult again = loadThemeFromString(writeTheme(*result.theme), "fuzz.json", options);
    fuzzThemeRequire(again.ok() && *again.theme == *result.theme);
  }
  return result.ok();
}

// libFuzzer target for the settings file parser. Built only with clang; see
// CMakeLists.txt here. Run: fuzz_settings_parser -max_len=4096 CORPUS_DIR
#include "fuzz/SettingsParserFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzSettingsParserOnce(data, size);
  return 0;
}

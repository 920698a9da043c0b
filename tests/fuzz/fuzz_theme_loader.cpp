// libFuzzer target for the theme loader. Built only with clang; see
// CMakeLists.txt here. Run: fuzz_theme_loader -max_len=65536 CORPUS_DIR
#include "fuzz/ThemeLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzThemeLoaderOnce(data, size);
  return 0;
}

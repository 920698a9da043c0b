#pragma once
// The progress bar of the seed-range commands, on standard error.
#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace dungeon {

inline void drawProgress(std::int64_t done, std::int64_t total) {
  const int width = 40;
  const std::int64_t all = std::max<std::int64_t>(total, 1);
  const int filled = static_cast<int>(width * done / all);
  std::fprintf(stderr, "\r[%.*s%*s] %3d%% %lld/%lld", filled, "########################################",
               width - filled, "", static_cast<int>(100 * done / all), static_cast<long long>(done),
               static_cast<long long>(total));
  std::fflush(stderr);
}

}  // namespace dungeon

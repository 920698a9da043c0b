// Our side of the peer comparison (bench/peers/compare.sh). A plain program,
// not a Google Benchmark: the script gives it a mode and reads back
// "key value" lines.
//
//   peer_timing delaunay N SEED FILE [RUNS]
//       Makes the N random points of bench/peers/random_points.h, writes them
//       to FILE for the JavaScript side (little-endian float64 x0 y0 x1 y1 ...),
//       triangulates them RUNS times (default 15) after warm-up, and prints
//       "triangles T" and "ours_ms M", M the median.
//
//   peer_timing layout SEED [RUNS]
//       Times one default layout of SEED; see runLayout below.
//
// Exit codes: 0 done, 2 bad arguments or I/O error, 3 mode not available.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "apps/dungeon/LevelRun.h"

#include "bench/peers/random_points.h"
#include "engine/geometry/Delaunay.h"

namespace {

constexpr int kWarmUp = 3;

template <class F>
double medianMs(int runs, F&& work) {
  for (int i = 0; i < kWarmUp; ++i) work();
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const std::size_t m = ms.size() / 2;
  return ms.size() % 2 ? ms[m] : (ms[m - 1] + ms[m]) / 2;
}

bool parseNumber(const char* text, long long min, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text && out >= min;
}

bool writePoints(const std::string& path, const std::vector<eng::DPoint>& pts) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  for (const eng::DPoint& p : pts) {
    for (double v : {p.x, p.y}) {
      const auto bits = std::bit_cast<std::uint64_t>(v);
      char bytes[8];
      for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
      f.write(bytes, 8);
    }
  }
  f.close();
  return static_cast<bool>(f);
}

int runDelaunay(int argc, char** argv) {
  long long n = 0, seed = 0, runs = 15;
  if (argc < 5 || argc > 6 || !parseNumber(argv[2], 3, n) || !parseNumber(argv[3], 0, seed) ||
      (argc == 6 && !parseNumber(argv[5], 1, runs))) {
    std::fprintf(stderr, "usage: peer_timing delaunay N SEED FILE [RUNS]  (N >= 3, RUNS >= 1)\n");
    return 2;
  }
  const std::vector<eng::DPoint> pts =
      bench::randomHalfPoints(static_cast<std::size_t>(n), static_cast<std::uint64_t>(seed));
  if (!writePoints(argv[4], pts)) {
    std::fprintf(stderr, "peer_timing: cannot write %s\n", argv[4]);
    return 2;
  }
  std::size_t triangles = 0;
  const double ms =
      medianMs(static_cast<int>(runs), [&] { triangles = eng::delaunayTriangulate(pts).size(); });
  std::printf("triangles %zu\nours_ms %.3f\n", triangles, ms);
  return 0;
}

// ---------------------------------------------------------------------------
// Dungeon layout timing, for bench/peers/compare.sh (function compare_layout):
//   peer_timing layout SEED [RUNS]
//   - generates the level layout of SEED at the default settings RUNS times
//     (default 15) after warm-up, through the real level manager and builder;
//   - prints "grid W H" (the level grid's size, which the script hands to
//     rot-js so both sides fill the same area) and "ours_ms M" (median).
int runLayout(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: peer_timing layout SEED [RUNS]\n");
    return 2;
  }
  const auto seed = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
  dungeon::LevelRun run;
  dungeon::GenerationSettings settings;
  for (int i = 0; i < 3; ++i) run.generate(settings, seed, 1000);  // warm-up
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto r = run.generate(settings, seed, 1000);
    if (!r.ok) {
      std::fprintf(stderr, "peer_timing layout: seed %d gave no level\n", seed);
      return 2;
    }
    ms.push_back(r.seconds * 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("grid %d %d\n", run.manager().xSize, run.manager().ySize);
  std::printf("ours_ms %.4f\n", ms[ms.size() / 2]);
  return 0;
}
// ---------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "delaunay") return runDelaunay(argc, argv);
    if (mode == "layout") return runLayout(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peer_timing %s: %s\n", mode.c_str(), e.what());
    return 2;
  }
  std::printf("%s: not available yet\n", mode.empty() ? "(no mode)" : mode.c_str());
  return 3;
}

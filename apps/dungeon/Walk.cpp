#include "apps/dungeon/Walk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iomanip>

#include "apps/dungeon/Progress.h"
#include "dressing/TilePlacement.h"
#include "engine/nav/NavMeshSurface.h"
#include "generation/TileType.h"
#include "scenes/LevelNavigation.h"

namespace dungeon {
namespace {

bool isCentre(TileType t) { return t == TileType::MainRoom_Center || t == TileType::StandardRoom_Center; }

std::string cellText(int x, int y) {
  char b[32];
  std::snprintf(b, sizeof b, "(%d, %d)", x, y);
  return b;
}


}  // namespace

LevelWalk walkLevel(LevelRun& run) {
  LevelWalk w;
  w.generated = true;
  LevelManager& lm = run.manager();
  eng::NavMeshSurface* surface = buildLevelNavMesh(lm);
  if (!surface) {
    w.fault = "no navigation mesh";
    return w;
  }
  w.meshBuilt = true;
  // A point of a cell is the nearest walkable ground within the cell, at
  // floor height (a room centre may hold a plinth or an obstacle, whose top
  // is no floor of the room).
  const eng::Vec3 withinCell{lm.tileSizeX * 0.5f - 0.5f, 0.3f, lm.tileSizeY * 0.5f - 0.5f};
  const eng::Vec3 onMesh{0.5f, 0.3f, 0.5f};
  auto standOn = [&](int x, int y, eng::Vec3& at) {
    return surface->samplePosition(dressing::tilePosition(lm, x, y), withinCell, at);
  };
  auto joined = [&](eng::Vec3 a, eng::Vec3 b) {
    eng::NavPath path;
    return surface->calculatePath(a, b, onMesh, path);
  };

  int ex = -1, ey = -1, xx = -1, xy = -1;
  for (int y = 0; y < lm.ySize; ++y)
    for (int x = 0; x < lm.xSize; ++x) {
      if (lm.levelGrid(x, y) == TileType::Entrance) ex = x, ey = y;
      if (lm.levelGrid(x, y) == TileType::Exit) xx = x, xy = y;
    }
  eng::Vec3 entrance, exit;
  if (ex < 0 || !standOn(ex, ey, entrance)) {
    w.fault = ex < 0 ? "no entrance" : "no ground at the entrance " + cellText(ex, ey);
    return w;
  }
  if (xx < 0 || !standOn(xx, xy, exit)) {
    w.fault = xx < 0 ? "no exit" : "no ground at the exit " + cellText(xx, xy);
  } else {
    w.entranceToExit = joined(entrance, exit);
    if (!w.entranceToExit) w.fault = "the exit " + cellText(xx, xy) + " cannot be reached";
  }
  // The entrance and exit rooms count as rooms reached when their own cell is.
  w.rooms = 2;
  w.roomsReached = 1 + (w.entranceToExit ? 1 : 0);
  for (int y = 0; y < lm.ySize; ++y)
    for (int x = 0; x < lm.xSize; ++x) {
      if (!isCentre(lm.levelGrid(x, y))) continue;
      ++w.rooms;
      eng::Vec3 centre;
      if (!standOn(x, y, centre)) {
        if (w.fault.empty()) w.fault = "no ground at the room centre " + cellText(x, y);
        continue;
      }
      if (joined(centre, entrance))
        ++w.roomsReached;
      else if (w.fault.empty())
        w.fault = "the room centre " + cellText(x, y) + " cannot be reached";
    }
  return w;
}

int runWalk(std::ostream& out, const GenerationSettings& settings, const WalkOptions& options) {
  LevelRun run;
  run.setTheme(options.theme);
  const std::int64_t total = options.last - options.first + 1;
  std::int64_t walkable = 0, notWalkable = 0, noLevel = 0;
  auto lastDraw = std::chrono::steady_clock::now();

  out << std::left << std::setw(12) << "seed" << std::setw(10) << "size" << std::setw(8) << "rooms"
      << std::setw(10) << "reached" << std::setw(8) << "exit" << std::setw(10) << "walkable"
      << "first fault\n";
  for (std::int64_t s = options.first; s <= options.last; ++s) {
    const RunResult r = run.generate(settings, static_cast<std::int32_t>(s), options.maxAttempts);
    LevelWalk w;
    if (r.ok && r.dressed)
      w = walkLevel(run);
    else
      w.fault = r.ok ? "the drawing pass did not finish" : "no level: " + r.failure;
    const LevelManager& lm = run.manager();
    out << std::setw(12) << s;
    if (w.generated) {
      out << std::setw(10) << (std::to_string(lm.xSize) + "x" + std::to_string(lm.ySize)) << std::setw(8) << w.rooms
          << std::setw(10) << w.roomsReached << std::setw(8) << (w.entranceToExit ? "yes" : "no");
    } else {
      out << std::setw(10) << "-" << std::setw(8) << "-" << std::setw(10) << "-" << std::setw(8) << "-";
    }
    out << std::setw(10) << (w.walkable() ? "yes" : "no") << w.fault << "\n";
    if (w.walkable())
      ++walkable;
    else if (w.generated)
      ++notWalkable;
    else
      ++noLevel;

    auto now = std::chrono::steady_clock::now();
    if (options.progress && (now - lastDraw > std::chrono::milliseconds(100) || s == options.last)) {
      drawProgress(s - options.first + 1, total);
      lastDraw = now;
    }
  }
  if (options.progress) std::fputc('\n', stderr);
  out << walkable << " of " << total << " levels walkable";
  if (notWalkable) out << ", " << notWalkable << " not walkable";
  if (noLevel) out << ", " << noLevel << " without a level";
  out << "\n";
  return static_cast<int>(std::min<std::int64_t>(notWalkable + noLevel, 1 << 30));
}

}  // namespace dungeon

#include "apps/dungeon/Walk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iomanip>

#include "apps/dungeon/Progress.h"
#include "dressing/TilePlacement.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "generation/TileType.h"
#include "scenes/LevelNavigation.h"

namespace dungeon {
namespace {

bool isCentre(TileType t) { return t == TileType::MainRoom_Center || t == TileType::StandardRoom_Center; }

bool isObstacle(TileType t) { return t == TileType::PermanentObstacle || t == TileType::TemporaryObstacle; }

std::string cellText(int x, int y) {
  char b[32];
  std::snprintf(b, sizeof b, "(%d, %d)", x, y);
  return b;
}

// The cell of a room to walk to: its centre, or, when an obstacle stands on
// the centre, the room's free cell nearest to it (first in x, then y, among
// equals). An obstacle turned and scaled at random can close off a corner of
// its cell between itself and the walls; the mesh keeps that pocket, and the
// point of the mesh nearest an obstructed centre may lie in it, although no
// one needs to, or can, stand there. False when the room has no free cell.
bool roomTarget(const LevelManager& lm, int cx, int cy, int& tx, int& ty) {
  const bool marks = lm.levelAddonGrid.inside(cx, cy);
  if (!marks || !isObstacle(lm.levelAddonGrid(cx, cy))) {
    tx = cx, ty = cy;
    return true;
  }
  const int room = lm.roomGrid.inside(cx, cy) ? lm.roomGrid(cx, cy) : -1;
  if (room < 0) return false;
  // A room lies within its largest side of its centre.
  const int reach = std::max(1, lm.maxRoomSize);
  long best = -1;
  for (int x = std::max(0, cx - reach); x <= std::min(lm.xSize - 1, cx + reach); ++x)
    for (int y = std::max(0, cy - reach); y <= std::min(lm.ySize - 1, cy + reach); ++y) {
      if (lm.roomGrid(x, y) != room || isObstacle(lm.levelAddonGrid(x, y))) continue;
      const long d = long(x - cx) * (x - cx) + long(y - cy) * (y - cy);
      if (best < 0 || d < best) best = d, tx = x, ty = y;
    }
  return best >= 0;
}


}  // namespace

std::string checkWalkMeshEstimate(const GenerationSettings& settings, const MemoryEstimate& estimate) {
  // The smallest level these settings are likely to give.
  const double side = 0.8 * estimate.gridSide;
  const long long tiles = levelNavMeshTiles(settings.is2D, side, side, settings.tileSizeX, settings.tileSizeY);
  if (tiles <= eng::NavMesh::kMaxTiles) return {};
  char text[256];
  std::snprintf(text, sizeof text,
                "a level of these settings (at least %.0f x %.0f cells) is too large for a navigation mesh: it "
                "would take about %lld tiles, more than the %lld one mesh holds; use fewer or smaller rooms",
                side, side, tiles, eng::NavMesh::kMaxTiles);
  return text;
}

LevelWalk walkLevel(LevelRun& run) {
  LevelWalk w;
  w.generated = true;
  LevelManager& lm = run.manager();
  eng::NavMeshSurface* surface = nullptr;
  {
    // The surface says why it built no mesh; the row shows it.
    eng::LogCapture log;
    surface = placeLevelNavMesh(lm);
    // Told before the colliders are gathered for a mesh that cannot be built.
    const long long tiles = surface ? navMeshTiles(*surface) : 0;
    if (tiles > eng::NavMesh::kMaxTiles) {
      w.tooLarge = true;
      w.fault = "too large for a navigation mesh: " + std::to_string(tiles) + " tiles, more than the " +
                std::to_string(eng::NavMesh::kMaxTiles) + " one mesh holds";
      return w;
    }
    // A surface that could not be placed says why in the log only; a build
    // that fails gives its reason.
    std::string why;
    if (surface && !surface->buildNavMesh(&why)) surface = nullptr;
    else if (!surface && !log.lines().empty()) why = log.lines().back();
    if (!surface) {
      w.fault = "no navigation mesh";
      if (!why.empty()) w.fault += ": " + why;
      return w;
    }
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
      int tx = x, ty = y;
      if (!roomTarget(lm, x, y, tx, ty)) {
        if (w.fault.empty()) w.fault = "the room of the centre " + cellText(x, y) + " has no free floor";
        continue;
      }
      // Named by the cell walked to; "of the room" when it is not the centre.
      const std::string what = tx == x && ty == y ? "the room centre " + cellText(x, y)
                                                  : "the cell " + cellText(tx, ty) + " of the room centred at " +
                                                        cellText(x, y);
      eng::Vec3 centre;
      if (!standOn(tx, ty, centre)) {
        if (w.fault.empty()) w.fault = "no ground at " + what;
        continue;
      }
      if (joined(centre, entrance))
        ++w.roomsReached;
      else if (w.fault.empty())
        w.fault = what + " cannot be reached";
    }
  return w;
}

int runWalk(std::ostream& out, const GenerationSettings& settings, const WalkOptions& options) {
  LevelRun run;
  run.setTheme(options.theme);
  const std::int64_t total = options.last - options.first + 1;
  std::int64_t walkable = 0, notWalkable = 0, tooLarge = 0, noLevel = 0;
  auto lastDraw = std::chrono::steady_clock::now();

  // The size column holds two numbers of up to six digits.
  constexpr int kSize = 15;
  out << std::left << std::setw(12) << "seed" << std::setw(kSize) << "size" << std::setw(8) << "rooms"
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
    if (w.meshBuilt) {
      out << std::setw(kSize) << (std::to_string(lm.xSize) + "x" + std::to_string(lm.ySize) + " ") << std::setw(8)
          << w.rooms
          << std::setw(10) << w.roomsReached << std::setw(8) << (w.entranceToExit ? "yes" : "no");
    } else {
      out << std::setw(kSize) << (w.generated ? std::to_string(lm.xSize) + "x" + std::to_string(lm.ySize) + " " : "-")
          << std::setw(8) << "-" << std::setw(10) << "-" << std::setw(8) << "-";
    }
    out << std::setw(10) << (w.walkable() ? "yes" : "no") << w.fault << "\n";
    if (w.walkable())
      ++walkable;
    else if (w.tooLarge)
      ++tooLarge;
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
  if (tooLarge) out << ", " << tooLarge << " too large for a navigation mesh";
  if (noLevel) out << ", " << noLevel << " without a level";
  out << "\n";
  return static_cast<int>(std::min<std::int64_t>(notWalkable + tooLarge + noLevel, 1 << 30));
}

}  // namespace dungeon

#include <algorithm>

#include "apps/dungeon/LevelOutput.h"

namespace dungeon {

char cellGlyph(TileType floor, TileType addon) {
  // The add-on kind wins: a Wall over a MainRoom prints '#', not 'M'. The floor counts only when
  // the add-on has no glyph of its own.
  switch (addon) {
    case TileType::PermanentObstacle: return 'o';
    case TileType::TemporaryObstacle: return 't';
    case TileType::Wall: return '#';
    case TileType::Wall_Internal: return '=';
    case TileType::Door: return 'D';
    case TileType::HallwayDoor: return 'd';
    default: break;
  }
  switch (floor) {
    case TileType::MainRoom: return 'M';
    case TileType::MainRoom_Center: return 'C';
    case TileType::StandardRoom: return 'S';
    case TileType::StandardRoom_Center: return 'c';
    case TileType::Hallway: return 'H';
    case TileType::Entrance: return 'E';
    case TileType::Exit: return 'X';
    default: return '.';
  }
}

const char* asciiLegend() {
  return ". empty   M main room   C main room centre   S standard room   c standard room centre\n"
         "H hallway   E entrance   X exit   o permanent obstacle   t temporary obstacle\n"
         "# wall   = internal wall   D door   d hallway door\n";
}

void writeAscii(std::ostream& out, const LevelManager& lm) {
  // The grids are stored column by column and the text runs row by row: a
  // band of rows is read a column at a time, so that large levels are read
  // in order instead of a cell per cache line.
  constexpr int kBand = 64;
  const std::size_t line = static_cast<std::size_t>(lm.xSize) + 1;
  std::string band;
  for (int top = lm.ySize - 1; top >= 0; top -= kBand) {
    const int rows = std::min(kBand, top + 1);
    band.assign(line * static_cast<std::size_t>(rows), '\n');
    for (int x = 0; x < lm.xSize; ++x)
      for (int r = 0; r < rows; ++r)
        band[static_cast<std::size_t>(r) * line + static_cast<std::size_t>(x)] =
            cellGlyph(lm.levelGrid(x, top - r), lm.levelAddonGrid(x, top - r));
    out.write(band.data(), static_cast<std::streamsize>(band.size()));
  }
  out << '\n' << asciiLegend();
}

}  // namespace dungeon

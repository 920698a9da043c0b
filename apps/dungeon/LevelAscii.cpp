/*
 * Prints the level as text, one character per cell and one line per grid row, then a legend.
 * cellGlyph picks each character from the two grids; asciiLegend is a separate literal, so a
 * changed glyph has to be changed there too.
 */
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
  std::string row(static_cast<std::size_t>(lm.xSize), '.');
  // Highest y first, so y grows upwards on the page: with ySize 3 the lines are y = 2, 1, 0.
  for (int y = lm.ySize - 1; y >= 0; --y) {
    for (int x = 0; x < lm.xSize; ++x)
      row[static_cast<std::size_t>(x)] = cellGlyph(lm.levelGrid(x, y), lm.levelAddonGrid(x, y));
    out << row << '\n';
  }
  out << '\n' << asciiLegend();
}

}  // namespace dungeon

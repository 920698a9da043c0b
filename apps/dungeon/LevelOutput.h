#pragma once
// The level as JSON, ASCII or PNG.
#include <ostream>
#include <string>

#include "apps/dungeon/LevelRun.h"

namespace dungeon {

void writeJson(std::ostream& out, LevelRun& run, const GenerationSettings& settings, const RunResult& result);
void writeAscii(std::ostream& out, const LevelManager& lm);
// Returns false (with a message in error) when the file cannot be written.
bool writePng(const std::string& path, const LevelManager& lm, const LevelBuilder_01& builder, int cellPixels,
              std::string& error);

// The character and the colour of each cell kind; the add-on kinds are drawn
// over the floor kinds.
char cellGlyph(TileType floor, TileType addon);
const char* asciiLegend();

}  // namespace dungeon

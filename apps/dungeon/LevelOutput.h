#pragma once
// The level as JSON, ASCII or PNG.
#include <ostream>
#include <string>

#include "apps/dungeon/LevelRun.h"
#include "dressing/SpawnReport.h"

namespace dungeon {

// What the JSON says of the dressed level's objects.
struct ObjectsOutput {
  const dressing::SpawnReport* report = nullptr;  // none: no objects block
  bool list = false;                              // also every object, in spawn order
};

void writeJson(std::ostream& out, LevelRun& run, const GenerationSettings& settings, const RunResult& result,
               const ObjectsOutput& objects = {});
// The objects block: total; counts per tile tag (all 26 names), per template
// and per custom tag (every name of the theme); with `list`, the objects.
// total = sum of perTag + sum of perCustomTag = sum of perTemplate.
void writeObjectsJson(std::ostream& out, const LevelManager& lm, const ObjectsOutput& objects);
void writeAscii(std::ostream& out, const LevelManager& lm);
// The level as a PNG picture, cellPixels pixels a cell side. False (with a
// message in error) when the picture would exceed kMaxPngPixels; writing
// errors show on the stream.
inline constexpr long long kMaxPngPixels = 1ll << 28;
bool writePng(std::ostream& out, const LevelManager& lm, const LevelBuilder_01& builder, int cellPixels,
              std::string& error);
// The largest cell side in pixels whose picture of the level stays within
// kMaxPngPixels; 0 when not even one pixel a cell does.
int largestCellPixels(int xSize, int ySize);

// The character and the colour of each cell kind; the add-on kinds are drawn
// over the floor kinds.
char cellGlyph(TileType floor, TileType addon);
const char* asciiLegend();

}  // namespace dungeon

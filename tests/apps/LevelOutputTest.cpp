// The ASCII and JSON writers read the grids in large blocks; what they write
// is still every cell, in its place, on a level larger than one block.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "apps/dungeon/LevelOutput.h"
#include "apps/dungeon/LevelRun.h"

namespace {

TEST(LevelOutput, AsciiAndJsonHoldEveryCellInItsPlace) {
  dungeon::LevelRun run;
  dungeon::GenerationSettings settings;
  settings.numberOfRooms = 120;  // taller than two bands of 64 rows
  const dungeon::RunResult result = run.generate(settings, 4, 100);
  ASSERT_TRUE(result.ok) << result.failure;
  const LevelManager& lm = run.manager();
  ASSERT_GT(lm.ySize, 128);

  std::ostringstream ascii;
  dungeon::writeAscii(ascii, lm);
  std::vector<std::string> rows;
  std::istringstream in(ascii.str());
  for (std::string line; std::getline(in, line) && !line.empty();) rows.push_back(line);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(lm.ySize));
  for (int y = 0; y < lm.ySize; ++y) {
    const std::string& row = rows[static_cast<std::size_t>(lm.ySize - 1 - y)];  // the top row first
    ASSERT_EQ(row.size(), static_cast<std::size_t>(lm.xSize));
    for (int x = 0; x < lm.xSize; ++x)
      ASSERT_EQ(row[static_cast<std::size_t>(x)], dungeon::cellGlyph(lm.levelGrid(x, y), lm.levelAddonGrid(x, y)))
          << x << "," << y;
  }

  std::ostringstream json;
  dungeon::writeJson(json, run, settings, result);
  const nlohmann::json level = nlohmann::json::parse(json.str());
  const auto& kinds = level.at("levelGrid");
  const auto& rooms = level.at("roomGrid");
  ASSERT_EQ(kinds.size(), static_cast<std::size_t>(lm.xSize));
  for (int x = 0; x < lm.xSize; ++x) {
    ASSERT_EQ(kinds[x].size(), static_cast<std::size_t>(lm.ySize));
    for (int y = 0; y < lm.ySize; ++y) {
      ASSERT_EQ(kinds[x][y].get<int>(), static_cast<int>(lm.levelGrid(x, y))) << x << "," << y;
      ASSERT_EQ(rooms[x][y].get<int>(), lm.roomGrid(x, y)) << x << "," << y;
    }
  }
}

}  // namespace

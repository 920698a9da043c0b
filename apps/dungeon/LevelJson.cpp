/*
 * Writes one level as a single JSON object on one line. The small parts (settings, rooms,
 * hallways) are built as nlohmann values and dumped, while the four grids go straight to the
 * stream through writeGrid. The outer object is put together by hand from string pieces, so each
 * new key must bring its own comma and quotes.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "apps/dungeon/LevelOutput.h"

namespace dungeon {
namespace {

// A grid as an array of columns, each column built as text and written at
// once: a large level has hundreds of millions of cells.
template <class T, class F>
void writeGrid(std::ostream& out, const Grid<T>& g, F value) {
  // Room for "[", a comma and eleven characters of an int per cell, and "]".
  std::vector<char> column(static_cast<std::size_t>(g.ySize()) * 12 + 3);
  // For two cells the buffer has 27 bytes, and the longest column needs 26: a leading comma, two
  // brackets, two numbers of eleven characters and the comma between them.
  out << '[';
  for (int x = 0; x < g.xSize(); ++x) {
    char* p = column.data();
    if (x) *p++ = ',';
    *p++ = '[';
    // x picks the column and y the place in it, so a reader of the JSON finds a cell at [x][y]. A
    // second column holding 3, -1 and 0 is written as ",[3,-1,0]".
    for (int y = 0; y < g.ySize(); ++y) {
      if (y) *p++ = ',';
      // `value` must give an int: "-2147483648" fills the eleven characters exactly, and a wider
      // type could run out of room.
      p = std::to_chars(p, p + 11, value(g(x, y))).ptr;
    }
    *p++ = ']';
    out.write(column.data(), p - column.data());
  }
  out << ']';
}

}  // namespace

void writeJson(std::ostream& out, LevelRun& run, const GenerationSettings& s, const RunResult& result,
               const ObjectsOutput& objects) {
  const LevelManager& lm = run.manager();
  const LevelBuilder_01& b = run.builder();
  using nlohmann::json;
  json settings = {{"tileSizeX", s.tileSizeX},
                   {"tileSizeY", s.tileSizeY},
                   {"numberOfRooms", s.numberOfRooms},
                   {"minRoomSize", s.minRoomSize},
                   {"maxRoomSize", s.maxRoomSize},
                   {"percentageMainRooms", s.percentageMainRooms},
                   {"percentageObstacles", s.percentageObstacles},
                   {"percentageTemporaryObstacles", s.percentageTemporaryObstacles},
                   {"percentageCyclical", s.percentageCyclical},
                   {"protectOuterEdgeOfRooms", s.protectOuterEdgeOfRooms},
                   {"is2D", s.is2D}};

  // Both lists must be in ascending order for the binary searches below; otherwise rooms would get
  // wrong flags without any error.
  const auto& mains = b.lastMainRoomIDs();
  const auto& connected = b.lastConnectedRooms();
  json rooms = json::array();
  for (const Room& r : b.roomList) {
    // Positions are counted from the level's lower corner: a room at x = -12 with levelMinX = -20
    // is written as 8.
    rooms.push_back({{"id", r.id},
                     {"x", r.position.x - b.levelMinX},
                     {"y", r.position.y - b.levelMinY},
                     {"width", r.width},
                     {"breadth", r.breadth},
                     {"main", std::binary_search(mains.begin(), mains.end(), r.id)},
                     {"connected", std::binary_search(connected.begin(), connected.end(), r.id)}});
  }
  json hallways = json::array();
  for (const Room& h : b.lastHallways())
    hallways.push_back({{"x", h.position.x - b.levelMinX},
                        {"y", h.position.y - b.levelMinY},
                        {"width", h.width},
                        {"breadth", h.breadth}});

  // The grids are streamed: a large level has millions of cells.
  auto kind = [](TileType t) { return static_cast<int>(t); };
  auto index = [](int v) { return v; };
  out << "{\"seed\":" << result.seed << ",\"seedUsed\":" << result.seedUsed << ",\"attempts\":" << result.attempts
      << ",\"settings\":" << settings.dump() << ",\"xSize\":" << lm.xSize << ",\"ySize\":" << lm.ySize
      << ",\"levelGrid\":";
  // Tile kinds are written as the numbers of their enum values, so renumbering TileType changes
  // the output.
  writeGrid(out, lm.levelGrid, kind);
  out << ",\"levelAddonGrid\":";
  writeGrid(out, lm.levelAddonGrid, kind);
  out << ",\"levelCustomTypeGrid\":";
  writeGrid(out, lm.levelCustomTypeGrid, kind);
  out << ",\"roomGrid\":";
  writeGrid(out, lm.roomGrid, index);
  // The entrance and exit go out as stored, without the shift by levelMinX and levelMinY that
  // rooms and hallways get.
  out << ",\"entrance\":[" << b.entranceCoord.x << ',' << b.entranceCoord.y << "]"
      << ",\"exit\":[" << b.exitCoord.x << ',' << b.exitCoord.y << "]"
      << ",\"entranceRoom\":" << b.entranceRoomIndex << ",\"separation\":"
      << json{{"moved", b.separationMoved()}, {"passes", b.separationPasses()}}.dump()
      << ",\"rooms\":" << rooms.dump() << ",\"hallways\":" << hallways.dump();
  // Without a report the key is left out altogether, rather than written as null.
  if (objects.report) {
    out << ",\"objects\":";
    writeObjectsJson(out, lm, objects);
  }
  out << "}\n";
}

}  // namespace dungeon

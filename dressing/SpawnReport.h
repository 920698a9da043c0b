#pragma once
// What a drawing pass spawned, read from a SpawnRecorder after the pass:
// every object still alive, in spawn order, with the tag it was spawned
// under, and counts per tile tag, per template and per custom tag.
//
//   dressing::SpawnRecorder recorder;
//   {
//     dressing::SpawnRecorder::Install install(recorder);
//     ... run the drawing pass ...
//   }
//   dressing::SpawnReport report = dressing::buildSpawnReport(manager, recorder);
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dressing/SpawnRecorder.h"
#include "dressing/TileObjectData.h"
#include "engine/math/Vec.h"
#include "generation/Coord.h"
#include "generation/TileType.h"

class LevelManager;

namespace dressing {

struct SpawnedObject {
  std::string templateName;  // the object's name: copies keep their template's name
  // The root node of the SpawnTile call that spawned it: a TileTag value, the
  // position of a custom tag root, or -1 outside any SpawnTile call.
  std::int32_t rootNode = -1;
  std::optional<TileTag> tag;        // set for the tile tag roots
  std::int32_t customTagIndex = -1;  // set for custom tag roots
  std::string tagName;               // the TileTag name or the custom tag's name; empty for neither
  Coord cell;                        // the cell SpawnTile was given
  eng::Vec3 position;                // world
  eng::Vec3 eulerAngles;             // world, degrees in [0, 360)
  eng::Vec3 scale;                   // world (lossy)
  bool isStatic = false;
  std::optional<TileObjectData> stamp;  // the TileObject, if it has one
};

struct SpawnReport {
  std::size_t total = 0;
  std::map<std::string, std::size_t> perTag;        // TileTag name -> objects
  std::map<std::string, std::size_t> perTemplate;   // template name -> objects
  std::map<std::string, std::size_t> perCustomTag;  // custom tag name -> objects
  std::vector<SpawnedObject> list;                  // in spawn order
};

// Objects destroyed since they were recorded are left out. The manager's
// theme names the custom tags. Without `withList` only the counts are made
// (a large level has millions of objects).
SpawnReport buildSpawnReport(const LevelManager& manager, const SpawnRecorder& recorder, bool withList = true);

}  // namespace dressing

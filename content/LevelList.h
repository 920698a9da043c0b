#pragma once
// The level list file, content/levels.json: the arena levels of the menu's
// level list, the entries of the level carousel (every other scene), and the
// loading scene's pictures per scene.
//
//   { "version": 1,
//     "levels":   [ { "levelToLoad": "Level1", "levelImage": "arena_sand",
//                     "hasSubLevel": true, "isLocked": false }, ... ],
//     "carousel": [ { "LevelTitle": "Dungeon run", "LevelDescription": "...",
//                     "SceneToLoad": "DungeonRun", "LevelSprite": "dungeon_run" }, ... ],
//     "loadingPictures": [ { "sceneName": "DungeonRun", "loadingImage": "dungeon_run" }, ... ] }
//
// Checked on load: the version, the type of every field, no unknown field,
// non-empty scene names and titles, pictures the game has (Pictures.h), at
// least one level, and no scene twice in the carousel. A broken file is
// refused whole, with faults naming the file, the node and the rule.
//
// Entries may name scenes the build does not have yet; the menu skips them
// with a log line (availableIn) until they exist.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataFile.h"
#include "engine/menu/LoadingScreen.h"
#include "frontend/LevelItemsConfiguration.h"
#include "frontend/LevelSelectMenuController.h"

namespace eng {
class SceneManager;
}

namespace content {

struct LevelList {
  std::vector<LevelItemsConfiguration> levels;
  std::vector<AllLevelsData> carousel;
  std::vector<eng::menu::SceneSpecificLoading> loadingPictures;
};

struct LevelListResult {
  std::optional<LevelList> list;  // present exactly when faults is empty
  std::vector<DataFault> faults;
  bool ok() const { return list.has_value(); }
};

LevelListResult loadLevelList(const std::filesystem::path& file);
LevelListResult loadLevelListFromString(std::string_view text, const std::string& fileName = "levels.json");
// <content>/levels.json.
LevelListResult loadGameLevelList();

// The list without the entries whose scenes the build list lacks, each
// skipped with a log line. Arena levels keep their places: a missing level
// scene keeps its button (numbering stays) but is locked.
LevelList availableIn(const LevelList& list, const eng::SceneManager& scenes);

}  // namespace content

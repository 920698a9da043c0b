/*
 * Turns the JSON of the level list into a LevelList, or into faults, and trims a good list to the
 * scenes of the build. Both loaders feed read(), which sends each array through readList. The
 * readers report into one shared FaultList and carry on, so a single load can show several faults
 * at once. The faults are taken only at the end and decide whether the list is handed out.
 * availableIn is a separate, later step on a list that has already been loaded.
 */
#include "content/LevelList.h"

#include <set>

#include "content/GameTheme.h"
#include "content/Pictures.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace content {
namespace {

using theme_json::Json;
using theme_json::ObjectReader;

// The limit given to checkArray for each list; when that check fails, readList adds no entries.
constexpr std::size_t kMaxEntries = 999;

// A required string; allowEmpty for texts that may be blank.
bool readText(ObjectReader& o, std::string_view key, std::string& out, bool allowEmpty = false) {
  const Json* v = o.get(key);
  if (!v) {
    o.fault(key, "is missing");
    return false;
  }
  return theme_json::readName(*v, o.where(), o.pathOf(key), out, allowEmpty);
}

// An absent key is no fault and leaves out as it was. A key that is present still goes through
// readName, with blank text allowed.
void readOptionalText(ObjectReader& o, std::string_view key, std::string& out) {
  if (const Json* v = o.get(key)) theme_json::readName(*v, o.where(), o.pathOf(key), out, true);
}

// The name is tested with hasPicture before picture() is called, so an unknown one becomes a fault
// at its key.
eng::SpritePtr readPicture(ObjectReader& o, std::string_view key) {
  std::string name;
  if (!readText(o, key, name)) return nullptr;
  if (!hasPicture(name)) {
    o.fault(key, "is " + theme_json::quote(name) + ", which is not one of the game's pictures");
    return nullptr;
  }
  return picture(name);
}

template <class Entry, class ReadOne>
void readList(ObjectReader& root, std::string_view key, bool required, std::vector<Entry>& out, ReadOne readOne) {
  const Json* v = root.get(key);
  const std::string path = root.pathOf(key);
  if (!v) {
    if (required) root.fault(key, "is missing");
    return;
  }
  if (!theme_json::checkArray(*v, root.where(), path, kMaxEntries, "entries")) return;
  for (std::size_t i = 0; i < v->size(); ++i) {
    ObjectReader o((*v)[i], root.where(), theme_json::indexPath(path, i), "an entry");
    // An entry that cannot be read as an object is passed over, and the loop goes on so that later
    // entries are still checked.
    if (!o.valid()) continue;
    Entry e;
    readOne(o, e);
    // Has to follow readOne, since unknown fields can be told only once the known ones have been
    // asked for.
    o.finish();
    out.push_back(std::move(e));
  }
}

// An empty doc skips the reading and goes straight to taking the faults that the caller's parse
// step left in the list.
LevelListResult read(const std::optional<Json>& doc, const std::string& fileName, theme_json::FaultList& faults) {
  LevelListResult r;
  LevelList list;
  if (doc) {
    theme_json::Where where{fileName, faults};
    ObjectReader root(*doc, where, "", "the level list");
    if (root.valid()) {
      checkVersion(root, 1);
      readList(root, "levels", true, list.levels, [](ObjectReader& o, LevelItemsConfiguration& c) {
        readText(o, "levelToLoad", c.levelToLoad);
        c.levelImage = readPicture(o, "levelImage");
        readOptionalText(o, "levelName", c.levelName);
        readOptionalText(o, "subLevelName", c.subLevelName);
        o.readBool("hasSubLevel", c.hasSubLevel);
        o.readBool("isLocked", c.isLocked);
      });
      // An empty array passes readList, because its loop does not run, so the rule is checked
      // here. The is_array test leaves a value of another type to the fault from checkArray.
      if (root.get("levels") && root.get("levels")->is_array() && root.get("levels")->empty())
        root.fault("levels", "is empty; the level list needs at least level 1");
      readList(root, "carousel", false, list.carousel, [](ObjectReader& o, AllLevelsData& d) {
        readText(o, "LevelTitle", d.LevelTitle);
        readText(o, "LevelDescription", d.LevelDescription, true);
        readText(o, "SceneToLoad", d.SceneToLoad);
        d.LevelSprite = readPicture(o, "LevelSprite");
      });
      // For scenes A, B, A the third insert fails and that entry gets the fault. Empty names are
      // left out, so two entries without a scene are not also reported as duplicates.
      std::set<std::string> seen;
      for (std::size_t i = 0; i < list.carousel.size(); ++i) {
        const std::string& s = list.carousel[i].SceneToLoad;
        if (!s.empty() && !seen.insert(s).second)
          where.fault(theme_json::keyPath(theme_json::indexPath("carousel", i), "SceneToLoad"),
                      "is " + theme_json::quote(s) + ", which an earlier entry already shows");
      }
      readList(root, "loadingPictures", false, list.loadingPictures,
               [](ObjectReader& o, eng::menu::SceneSpecificLoading& p) {
                 readText(o, "sceneName", p.sceneName);
                 p.loadingImage = readPicture(o, "loadingImage");
               });
      root.finish();
    }
  }
  // Comes after the last check, because the faults gathered up to here decide whether the list is
  // moved out or dropped.
  r.faults = faults.take(fileName);
  if (r.faults.empty()) r.list = std::move(list);
  return r;
}

}  // namespace

// The same name goes to the reading step and to read(), so that faults from both are found under
// it by faults.take.
LevelListResult loadLevelList(const std::filesystem::path& file) {
  theme_json::FaultList faults;
  const std::string name = file.string();
  return read(readDataFile(file, name, faults), name, faults);
}

LevelListResult loadLevelListFromString(std::string_view text, const std::string& fileName) {
  theme_json::FaultList faults;
  return read(parseDataText(text, fileName, faults), fileName, faults);
}

LevelListResult loadGameLevelList() { return loadLevelList(contentDir() / "levels.json"); }

LevelList availableIn(const LevelList& list, const eng::SceneManager& scenes) {
  LevelList out = list;
  for (std::size_t i = 0; i < out.levels.size(); ++i) {
    LevelItemsConfiguration& c = out.levels[i];
    // A negative build index means the scene is not in the build. A level that is locked already
    // needs no change and gets no log line.
    if (scenes.buildIndexOf(c.levelToLoad) >= 0 || c.isLocked) continue;
    eng::logLine("Level list: level " + std::to_string(i + 1) + " waits locked; its scene '" + c.levelToLoad +
                 "' is not in the build yet");
    c.isLocked = true;
  }
  // Carousel entries are erased rather than locked, so later ones move up. The loading pictures
  // stay as they are, even for scenes that are not in the build.
  std::erase_if(out.carousel, [&](const AllLevelsData& d) {
    if (scenes.buildIndexOf(d.SceneToLoad) >= 0) return false;
    eng::logLine("Level carousel: '" + d.LevelTitle + "' is skipped; its scene '" + d.SceneToLoad +
                 "' is not in the build yet");
    return true;
  });
  return out;
}

}  // namespace content

/*
 * Keeps save slots as pairs of strings in the settings store and passes a chosen slot on to the
 * scenes that follow. save() and read() share the key names made by key(); quickSave() and
 * beginLoad() build on them. beginLoad() leaves a mark that loadedSlot() reports until
 * clearLoadedSlot() resets it.
 */
#include "engine/menu/SaveSlots.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

namespace eng::menu {
namespace {

// Slot 2's scene is stored under "saveSlot2_scene".
std::string key(int index, const char* field) { return "saveSlot" + std::to_string(index) + "_" + field; }

std::string localTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

}  // namespace

std::function<std::string()>& SaveSlots::clock() {
  // A static returned by reference, so a replacement clock stays in use for later saves.
  static std::function<std::string()> c = localTime;
  return c;
}

SaveSlot SaveSlots::read(int index) {
  SaveSlot s;
  s.index = index;
  if (!validIndex(index)) return s;
  s.scene = settings().getString(key(index, "scene"));
  s.savedAt = settings().getString(key(index, "time"));
  return s;
}

bool SaveSlots::save(int index, const std::string& scene) {
  if (!validIndex(index)) {
    logLine("Save slots: there is no slot " + std::to_string(index) + "; nothing saved");
    return false;
  }
  settings().setString(key(index, "scene"), scene);
  settings().setString(key(index, "time"), clock()());
  return true;
}

int SaveSlots::quickSaveSlot() {
  int n = settings().getInt("quickSaveSlot", -1);
  // A missing value and one out of range, such as 4, both come back as -1.
  return validIndex(n) ? n : -1;
}

bool SaveSlots::quickSave(const std::string& scene) {
  int n = quickSaveSlot();
  if (n < 0) {
    logLine("Save slots: \"quickSaveSlot\" names no slot; nothing saved");
    return false;
  }
  return save(n, scene);
}

bool SaveSlots::beginLoad(int index) {
  SaveSlot s = read(index);
  // read() gives an empty scene for an index out of range, so this one test refuses bad indices
  // and free slots alike.
  if (!s.used()) return false;
  settings().setInt("slotLoaded_", index);
  settings().setString("sceneToLoad", s.scene);
  return true;
}

int SaveSlots::loadedSlot() {
  int n = settings().getInt("slotLoaded_", -1);
  return validIndex(n) ? n : -1;
}

void SaveSlots::clearLoadedSlot() { settings().setInt("slotLoaded_", -1); }

}  // namespace eng::menu

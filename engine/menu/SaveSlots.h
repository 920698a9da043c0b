#pragma once
// Save slots in the settings store. A slot keeps the scene it was saved in
// and the time it was saved (local time, "YYYY-MM-DD HH:MM"):
//   "saveSlot<N>_scene" (string), "saveSlot<N>_time" (string).
// "quickSaveSlot" (int) names the slot quick saves go to; the main menu
// writes it. Loading a slot writes "slotLoaded_" = N and "sceneToLoad" =
// its scene for the loading scene; "slotLoaded_" -1 means there is no slot
// to restore (a level started from the menu's choosers writes it).
#include <functional>
#include <string>

namespace eng::menu {

struct SaveSlot {
  int index = -1;
  std::string scene;    // empty: the slot is free
  std::string savedAt;  // as shown
  bool used() const { return !scene.empty(); }
};

class SaveSlots {
 public:
  static constexpr int kSlotCount = 4;  // slots 0 to 3

  static bool validIndex(int index) { return index >= 0 && index < kSlotCount; }
  // A free slot for an index out of range.
  static SaveSlot read(int index);
  // False (with a log line) for an index out of range.
  static bool save(int index, const std::string& scene);
  // Saves into the slot "quickSaveSlot" names; false with a log line when
  // it names none or one out of range.
  static bool quickSave(const std::string& scene);
  static int quickSaveSlot();  // -1 when none is named
  // Writes the keys the loading scene and the loaded scene read; false for
  // a free slot or an index out of range (nothing is written then).
  static bool beginLoad(int index);
  // The slot being restored, -1 for none.
  static int loadedSlot();
  static void clearLoadedSlot();

  // The clock saves are stamped with (tests replace it).
  static std::function<std::string()>& clock();
};

}  // namespace eng::menu

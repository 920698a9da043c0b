/*
 * Shows the save slots as rows and passes clicks on to SaveSlots. A row's position in the list is
 * its slot number, which refresh, the click handlers and the builder all rely on. refresh rereads
 * each slot to set the captions and the Load buttons, and runs again after a successful save.
 * Loading only prepares the slot here and then hands over to the loading scene.
 */
#include "engine/menu/LoadSlotPanel.h"

#include "engine/core/Engine.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/menu/SaveSlots.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace eng::menu {

void LoadSlotPanel::refresh() {
  const int quick = SaveSlots::quickSaveSlot();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const menu::SaveSlot s = SaveSlots::read(static_cast<int>(i));
    // Slots count from 0 but are shown from 1, so index 0 reads "Slot 1" unless it is the
    // quick-save slot.
    std::string text = (static_cast<int>(i) == quick ? "Quick save" : "Slot " + std::to_string(i + 1)) + ": ";
    text += s.used() ? s.scene + ", " + s.savedAt : "empty";
    if (Text* t = rows[i].caption.get()) t->setText(text);
    if (Button* b = rows[i].load.get()) b->interactable = s.used();
  }
}

void LoadSlotPanel::LoadSlot(int index) {
  // A slot that can't be loaded stops here, before any listener fires or the scene changes.
  if (!SaveSlots::beginLoad(index)) return;
  if (onLoad.listenerCount() > 0)
    onLoad.invoke(kLoadingSceneName);
  else
    sceneObject().engine().scenes().loadScene(kLoadingSceneName);
}

void LoadSlotPanel::SaveSlot(int index) {
  if (SaveSlots::save(index, sceneObject().engine().scenes().activeScene().name)) refresh();
}

// Goes row by row and prefers Load to Save within a row. If the first slot is empty, its Save
// button is chosen where saving is allowed; otherwise the search moves on to the first used slot,
// and then to Back.
SceneObject* LoadSlotPanel::firstControl() const {
  for (const Row& r : rows) {
    if (Button* b = r.load.get(); b && b->interactable) return &b->sceneObject();
    if (Button* b = r.save.get()) return &b->sceneObject();
  }
  Button* back = backButtonOf(*this);
  return back ? &back->sceneObject() : nullptr;
}

LoadSlotPanel& buildLoadSlotPanel(SceneObject& parent, Vec2 position, bool allowSaving) {
  const float rowH = 52;
  // Positions are measured from the panel's centre, so h / 2 is its top edge. With 5 slots, for
  // example, h is 430, the rows run from y = 115 down to -93 and Back sits at -175.
  const float h = 110 + rowH * SaveSlots::kSlotCount + 60;
  Image& bg = panel(parent, "LoadSlotPanel", position, {560, h});
  SceneObject& root = bg.sceneObject();
  LoadSlotPanel& p = root.addComponent<LoadSlotPanel>();
  title(root, "Title", allowSaving ? "Save or load" : "Load game", {0, h / 2 - 40}, {500, 40});
  for (int i = 0; i < SaveSlots::kSlotCount; ++i) {
    const float y = h / 2 - 100 - rowH * static_cast<float>(i);
    LoadSlotPanel::Row row;
    Text& cap = label(root, "Slot" + std::to_string(i), "", {allowSaving ? -90.0f : -50.0f, y}, {320, 40}, 16);
    cap.alignment = TextAnchor::MiddleLeft;
    row.caption = &cap;
    const float bx = allowSaving ? 140 : 190;
    Button& load = button(root, "Load" + std::to_string(i), "Load", {bx, y}, {90, 40});
    // The slot number is captured by value because i changes with each pass of the loop.
    load.onClick.addListener([ref = Ref<LoadSlotPanel>(p), i] {
      if (LoadSlotPanel* q = ref.get()) q->LoadSlot(i);
    });
    row.load = &load;
    if (allowSaving) {
      Button& save = button(root, "Save" + std::to_string(i), "Save", {bx + 95, y}, {90, 40});
      save.onClick.addListener([ref = Ref<LoadSlotPanel>(p), i] {
        if (LoadSlotPanel* q = ref.get()) q->SaveSlot(i);
      });
      row.save = &save;
    }
    // Rows must be added in slot order, since refresh uses the index as the slot number.
    p.rows.push_back(row);
  }
  button(root, "Back", "Back", {0, -h / 2 + 40}, {200, 40});
  return p;
}

Button* backButtonOf(const LoadSlotPanel& panel) {
  Transform* t = panel.transform().find("Back");
  return t ? t->sceneObject().getComponent<Button>() : nullptr;
}

}  // namespace eng::menu

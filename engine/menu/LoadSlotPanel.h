#pragma once
// The load slot panel: one row per save slot with what it holds ("Level1,
// 2026-12-23 20:50" or "empty"), a Load button that is usable only for a
// used slot and, where saving is allowed (in a level), a Save button that
// stores the running scene in that slot. The quick-save slot is marked.
//
// Loading a slot writes "slotLoaded_" and "sceneToLoad" (SaveSlots) and
// fires onLoad with the loading scene's name, so that the owner can fade
// or resume time first; with no listener the panel loads it at once.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace eng::menu {

inline constexpr const char* kLoadingSceneName = "LoadingScreen";

class LoadSlotPanel : public Behaviour {
 public:
  struct Row {
    Ref<Text> caption;
    Ref<Button> load;
    Ref<Button> save;  // none where saving is not allowed
  };
  std::vector<Row> rows;  // one per slot, in slot order
  Event<const std::string&> onLoad;

  void onEnable() override { refresh(); }
  // Shows what each slot holds now.
  void refresh();
  void LoadSlot(int index);
  void SaveSlot(int index);
  // The first usable control, for focusing the panel.
  SceneObject* firstControl() const;
};

// Builds the panel (title, rows, and under them a Back button whose click
// the caller wires) as a child of `parent`.
LoadSlotPanel& buildLoadSlotPanel(SceneObject& parent, Vec2 position, bool allowSaving);
// The Back button of a panel made by buildLoadSlotPanel.
Button* backButtonOf(const LoadSlotPanel& panel);

}  // namespace eng::menu

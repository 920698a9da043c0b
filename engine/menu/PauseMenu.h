#pragma once
// The in-level pause menu. Escape, a gamepad's start button or the
// on-screen pause button open it; while it is open the game's time scale is
// 0 (the scale before comes back on Resume) and the menu runs on unscaled
// time. Its four items: Resume; Options (focuses the options sub-panel);
// Main Menu; Load Game (the save and load slots). onOpen fires on every
// open, after the menu is shown, so captions can be reset. F5 quick-saves
// the running scene into the quick-save slot; a scene reached by loading a
// slot says so once when it starts.
//
// Nothing opens while an advertisement covers the game.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Engine;
class EventSystem;
class Text;
}  // namespace eng

namespace eng::menu {

class LoadSlotPanel;

class PauseMenu : public Behaviour {
 public:
  Ref<SceneObject> menu;           // shown while open
  Ref<SceneObject> items;          // the items, captions and options (hidden while the slots show)
  Ref<SceneObject> firstItem;      // focused when the menu opens
  Ref<SceneObject> optionsControl; // focused by Options
  Ref<SceneObject> pauseButton;    // shown while closed
  Ref<LoadSlotPanel> slots;        // hidden until Load Game
  Ref<Text> toast;                 // short notices (saved, loaded)
  // An event system of its own (none: the scene's), whose keyboard and
  // gamepad navigation runs only while the menu is open, so that a scene
  // that steers with the arrow keys does not move the menu's focus.
  Ref<EventSystem> ownEvents;
  std::string mainMenuScene = "MainMenu";
  float toastSeconds = 2.5f;
  Event<> onOpen;

  bool isOpen() const { return open_; }
  void Open();
  void Resume();
  void Toggle() { open_ ? Resume() : Open(); }
  void Options();
  void MainMenu();
  void LoadGame();
  void CloseLoadGame();
  void QuickSave();
  // Leaves for `scene` with the game's time running again.
  void leaveTo(const std::string& scene);

  ~PauseMenu() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void notify(const std::string& text);
  // Sets open_ and keeps the list of open menus that pauseMenuOpen reads.
  void setOpen(bool open);
  bool open_ = false;
  float savedTimeScale_ = 1;
  float toastLeft_ = 0;
};

// What buildPauseMenu made, for wiring the items' captions.
struct PauseMenuParts {
  PauseMenu* menu = nullptr;
  SceneObject* resume = nullptr;
  SceneObject* options = nullptr;
  SceneObject* mainMenu = nullptr;
  SceneObject* loadGame = nullptr;
  Text* itemCaption = nullptr;  // the highlighted item's name
  Text* itemHelp = nullptr;     // its help text
  SceneObject* optionsContainer = nullptr;  // holds the graphics panel
};

// A canvas above the scene's own with the pause button, the menu (items,
// caption lines, the options sub-panel with the graphics panel) and the
// save and load slots, all wired to the PauseMenu on the canvas.
PauseMenuParts buildPauseMenu(Engine& engine);

// Whether a pause menu of the running scene is open: what draws or acts on
// the game itself (heads-up lines, a use prompt) waits while it is.
bool pauseMenuOpen(const Engine& engine);

}  // namespace eng::menu

/*
 * Stops the game's time behind a menu and builds the objects that the menu drives. Open() stores
 * the current time scale and sets it to 0; Resume(), leaveTo() and onDestroy() put it back, each
 * going by open_, which setOpen() changes together with the list of open menus. Keys read in
 * update() and buttons wired in buildPauseMenu() end in the same methods, so both share one state.
 * Inside the menu, the item list and the slot panel take turns on screen.
 */
#include "engine/menu/PauseMenu.h"

#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/menu/GraphicsPanel.h"
#include "engine/menu/LoadSlotPanel.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/menu/SaveSlots.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace eng::menu {
namespace {

// A reference that is unset or whose object is gone is skipped, so callers need not test their
// parts first.
void show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* p = o.get()) p->setActive(on);
}

void focus(SceneObject* o) {
  if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(o);
}

}  // namespace

namespace {
// The open menus of this thread's engines: the heads-up lines and use
// prompts ask every frame, and finding the menus by type would walk every
// object of the scene each time.
thread_local std::vector<const PauseMenu*> openMenus;
}  // namespace

// The list is per thread and may hold menus of several engines, so each entry is matched against
// the engine asked about. A menu whose own object is inactive does not count as open.
bool pauseMenuOpen(const Engine& engine) {
  for (const PauseMenu* m : openMenus)
    if (m->alive() && &m->sceneObject().engine() == &engine && m->sceneObject().activeInHierarchy()) return true;
  return false;
}

void PauseMenu::setOpen(bool open) {
  // Returning on an unchanged state keeps a menu from being listed twice.
  if (open == open_) return;
  open_ = open;
  if (open)
    openMenus.push_back(this);
  else
    std::erase(openMenus, this);
}

// The list holds plain pointers, so a menu destroyed while open has to leave it here; otherwise
// pauseMenuOpen() would read a dead object.
PauseMenu::~PauseMenu() { std::erase(openMenus, this); }

void PauseMenu::start() {
  if (EventSystem* es = ownEvents.get()) es->sendNavigationEvents = false;
  show(menu, false);
  show(slots.get() ? Ref<SceneObject>(&slots->sceneObject()) : Ref<SceneObject>(), false);
  show(pauseButton, true);
  if (settingsOpen() && SaveSlots::loadedSlot() >= 0) {
    const SaveSlot s = SaveSlots::read(SaveSlots::loadedSlot());
    // Slots count from 0 but are shown from 1: index 0 reads "Loaded slot 1". The mark is cleared
    // right after, so the next scene to start does not repeat the notice.
    notify("Loaded slot " + std::to_string(s.index + 1) + (s.savedAt.empty() ? "" : ", saved " + s.savedAt));
    SaveSlots::clearLoadedSlot();
  }
}

void PauseMenu::Open() {
  // A second Open() would store the paused scale 0 as the one to return to, and Resume() would
  // then leave the game stopped.
  if (open_ || ads::isShowing()) return;
  setOpen(true);
  Time& t = sceneObject().engine().time();
  savedTimeScale_ = t.timeScale;
  t.timeScale = 0;
  show(menu, true);
  // Resume() hides the slot panel but does not bring the items back, so each opening resets both
  // to the item list.
  show(items, true);
  if (LoadSlotPanel* p = slots.get()) p->sceneObject().setActive(false);
  show(pauseButton, false);
  if (EventSystem* es = ownEvents.get()) es->sendNavigationEvents = true;
  focus(firstItem.get());
  onOpen.invoke();
}

void PauseMenu::Resume() {
  if (!open_) return;
  setOpen(false);
  sceneObject().engine().time().timeScale = savedTimeScale_;
  show(menu, false);
  if (LoadSlotPanel* p = slots.get()) p->sceneObject().setActive(false);
  show(pauseButton, true);
  focus(nullptr);
  if (EventSystem* es = ownEvents.get()) es->sendNavigationEvents = false;
}

void PauseMenu::Options() { focus(optionsControl.get()); }

void PauseMenu::MainMenu() { leaveTo(mainMenuScene); }

void PauseMenu::LoadGame() {
  LoadSlotPanel* p = slots.get();
  // Without a slot panel the items stay visible, so the menu is not left blank.
  if (!p) return;
  show(items, false);
  p->sceneObject().setActive(true);
  focus(p->firstControl());
}

void PauseMenu::CloseLoadGame() {
  if (LoadSlotPanel* p = slots.get()) p->sceneObject().setActive(false);
  show(items, true);
  focus(firstItem.get());
}

void PauseMenu::QuickSave() {
  if (!settingsOpen()) return;
  if (SaveSlots::quickSave(sceneObject().engine().scenes().activeScene().name))
    notify("Saved in the quick-save slot");
  else
    notify("No quick-save slot is set");
}

void PauseMenu::leaveTo(const std::string& scene) {
  // The next scene starts with time running.
  Engine& e = sceneObject().engine();
  // This must come before setOpen(false), which clears the flag it tests. A saved scale of 0
  // becomes 1, since the next scene would otherwise start frozen. With open_ cleared, onDestroy()
  // leaves the scale alone afterwards.
  if (open_) e.time().timeScale = savedTimeScale_ > 0 ? savedTimeScale_ : 1;
  setOpen(false);
  e.scenes().loadScene(scene);
}

void PauseMenu::onDestroy() {
  // Covers a menu destroyed while open without Resume() or leaveTo(), which would leave the time
  // scale at 0.
  if (open_) sceneObject().engine().time().timeScale = savedTimeScale_;
}

void PauseMenu::notify(const std::string& text) {
  if (Text* t = toast.get()) {
    t->setText(text);
    t->sceneObject().setActive(true);
  }
  toastLeft_ = toastSeconds;
}

void PauseMenu::update() {
  Engine& e = sceneObject().engine();
  if (toastLeft_ > 0) {
    // Unscaled time, because the scale is 0 while the menu is open and a notice would then stay up
    // until Resume().
    toastLeft_ -= e.time().unscaledDelta;
    if (toastLeft_ <= 0)
      if (Text* t = toast.get()) t->sceneObject().setActive(false);
  }
  InputSystem* in = e.system<InputSystem>();
  if (!in || ads::isShowing()) return;
  const bool pauseKey = in->keyDown(Key::Escape) || in->anyGamepadButtonDown(GamepadButton::Start);
  const bool backKey = in->anyGamepadButtonDown(GamepadButton::East);
  LoadSlotPanel* p = slots.get();
  const bool slotsShown = p && p->sceneObject().activeSelf();
  // One press goes back one level: with the slots showing it returns to the items, and the else
  // keeps that same press from also closing the menu. The East button closes but does not open.
  if (open_ && slotsShown && (pauseKey || backKey))
    CloseLoadGame();
  else if (pauseKey || (open_ && backKey))
    Toggle();
  if (in->keyDown(Key::F5)) QuickSave();
}

PauseMenuParts buildPauseMenu(Engine& engine) {
  PauseMenuParts parts;
  Canvas& canvas = ui::makeCanvas(engine, "PauseMenu", {800, 600}, 0.5f);
  canvas.sortingOrder = 100;
  SceneObject& root = canvas.sceneObject();
  PauseMenu& pm = root.addComponent<PauseMenu>();
  parts.menu = &pm;
  // The listeners capture this reference instead of a raw pointer, so a click that arrives after
  // the menu is gone does nothing.
  Ref<PauseMenu> ref(pm);
  auto call = [ref](void (PauseMenu::*fn)()) {
    return [ref, fn] {
      if (PauseMenu* p = ref.get()) (p->*fn)();
    };
  };

  Button& pauseButton = button(root, "PauseButton", "II", {400, 225}, {56, 48});
  pauseButton.onClick.addListener(call(&PauseMenu::Open));
  pm.pauseButton = &pauseButton.sceneObject();

  Text& toast = label(root, "Toast", "", {0, 225}, {500, 30}, 18);
  toast.color = style::accent;
  toast.sceneObject().setActive(false);
  pm.toast = &toast;

  Image& shade = ui::makeImage(root, "Menu", {}, {}, {0, 0, 0, 0.55f});
  shade.sceneObject().getComponent<RectTransform>()->stretch();
  SceneObject& menu = shade.sceneObject();
  pm.menu = &menu;
  Image& box = panel(menu, "Box", {0, 0}, {780, 500});
  SceneObject& b = box.sceneObject();
  title(b, "Title", "Paused", {0, 215}, {400, 40});

  SceneObject& main = ui::makeRect(b, "Main", {0, 0}, {780, 500}).sceneObject();
  pm.items = &main;
  SceneObject& items = ui::makeRect(main, "Items", {-250, -20}, {240, 300}).sceneObject();
  struct Item {
    const char* name;
    void (PauseMenu::*fn)();
    // Points at the field of parts that receives the button's object.
    SceneObject** slot;
  };
  const Item list[] = {{"Resume", &PauseMenu::Resume, &parts.resume},
                       {"Options", &PauseMenu::Options, &parts.options},
                       {"Main Menu", &PauseMenu::MainMenu, &parts.mainMenu},
                       {"Load Game", &PauseMenu::LoadGame, &parts.loadGame}};
  float y = 100;
  // Buttons are 46 high and 62 apart, leaving gaps of 16; their centres fall at y 100, 38, -24 and
  // -86.
  for (const Item& it : list) {
    Button& btn = button(items, it.name, it.name, {0, y}, {220, 46});
    btn.onClick.addListener(call(it.fn));
    *it.slot = &btn.sceneObject();
    y -= 62;
  }
  // Has to follow the loop, which is what fills parts.resume.
  pm.firstItem = parts.resume;

  Text& caption = label(main, "SelectedItem", "", {120, 168}, {480, 34}, 24);
  caption.bold = true;
  parts.itemCaption = &caption;
  Text& help = label(main, "SelectedItemInfo", "", {120, 134}, {480, 30}, 16);
  help.color = style::dim;
  parts.itemHelp = &help;

  SceneObject& options = ui::makeRect(main, "OptionsContainer", {120, -60}, {480, 330}).sceneObject();
  GraphicsPanel& graphics = buildGraphicsPanel(options, {0, 0});
  if (Button* back = backButtonOf(graphics)) {
    // The options stay beside the items and are not hidden, so going back only moves the focus to
    // the first item.
    back->onClick.addListener([ref] {
      if (PauseMenu* p = ref.get()) focus(p->firstItem.get());
    });
  }
  pm.optionsControl = firstControlOf(graphics);
  parts.optionsContainer = &options;

  // The slot panel hangs from the box and not from "Main", so hiding the items in LoadGame()
  // leaves it visible.
  LoadSlotPanel& slotsPanel = buildLoadSlotPanel(b, {0, -10}, true);
  slotsPanel.onLoad.addListener([ref](const std::string& scene) {
    if (PauseMenu* p = ref.get()) p->leaveTo(scene);
  });
  if (Button* back = backButtonOf(slotsPanel)) back->onClick.addListener(call(&PauseMenu::CloseLoadGame));
  pm.slots = &slotsPanel;
  return parts;
}

}  // namespace eng::menu

/*
 * Builds the main menu in code: the hall in front of the camera, a canvas with eight panels, the
 * character stage, and the controllers on the canvas that the buttons call. A button often leads
 * to a panel that is built further down, so the two share a FocusSlot that is filled in later.
 * Panels records each panel's name and home, and the animation controller is made from that record
 * at the end. Only then are the panels other than Main switched off and the fader added. Listeners
 * that call a controller hold a Ref and do nothing once it is gone.
 */
#include "content/MainMenuScene.h"

#include <functional>
#include <memory>
#include <vector>

#include "content/CameraEffects.h"
#include "content/GreyboxKit.h"
#include "content/LevelList.h"
#include "content/MainMenuMoves.h"
#include "content/MenuTemplates.h"
#include "content/HumanoidCast.h"
#include "content/SceneLight.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/menu/BackKey.h"
#include "engine/menu/FocusKeeper.h"
#include "engine/menu/GraphicsPanel.h"
#include "engine/menu/LoadSlotPanel.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/menu/ScreenFader.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/CharacterSelectMenuController.h"
#include "frontend/Fader.h"
#include "frontend/GameplayMenuController.h"
#include "frontend/LevelSelectManager.h"
#include "frontend/LevelSelectMenuController.h"
#include "frontend/MainMenuController.h"
#include "frontend/UIObjRotation.h"
#include "progress/AdsManger.h"
#include "progress/CoinBalance.h"

namespace content {
namespace {

using eng::Button;
using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;
namespace menu = eng::menu;
namespace gb = greybox;

// Paths from the canvas, used by the animation tracks. buildStage names its object with kStage;
// kListItems has to follow the names LevelSelect and Items given to the panel and its child below.
const char* const kStage = "Stage";
const char* const kListItems = "LevelSelect/Items";

// A click handler calling `fn` on a behaviour while it lives.
template <class T>
std::function<void()> call(T& target, void (T::*fn)()) {
  return [ref = eng::Ref<T>(target), fn] {
    if (T* t = ref.get()) (t->*fn)();
  };
}

// The hall behind the menu: floor, back wall with arches, pillars and glowing braziers.
void buildHall(eng::Engine& e) {
  addSceneLight(e, {.sky = {0.10f, 0.09f, 0.12f, 1}, .ambient = {0.34f, 0.32f, 0.36f, 1}, .sun = {1, 0.88f, 0.72f, 1},
                    .sunIntensity = 0.9f, .sunEuler = {40, -25, 0}, .fogStart = 14, .fogEnd = 40});

  auto& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 1.55f, -5.2f});
  cam.transform().setEulerAngles({6, 0, 0});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.fieldOfView = 50;
  camera.backgroundColor = {0.10f, 0.09f, 0.12f, 1};
  addScreenEffects(cam);

  auto& hall = e.createObject("Hall");
  hall.setStatic(true);
  const auto stone = gb::paint("Menu stone", {0.46f, 0.43f, 0.40f, 1});
  const auto dark = gb::paint("Menu dark stone", {0.30f, 0.28f, 0.27f, 1});
  const auto fire = gb::paint("Menu fire", {1, 0.55f, 0.2f, 1}, {1, 0.45f, 0.1f, 1});
  // The floor is 0.2 thick and centred at y = -0.1, which puts its top at y = 0, the level the
  // other parts stand on.
  gb::addPart(hall, "Floor", gb::piece({eng::PrimitiveType::Box, {30, 0.2f, 30}, {0, -0.1f, 8}}, dark));
  gb::addPart(hall, "BackWall", gb::piece({eng::PrimitiveType::Box, {30, 9, 0.6f}, {0, 4.5f, 9}}, stone));
  // Seven pillars stand at x = -9.6 to 9.6 in steps of 3.2, each with an arch half a step to its
  // right, so the last arch is at 11.2, still within the wall's 15.
  for (int i = -3; i <= 3; ++i) {
    const float x = static_cast<float>(i) * 3.2f;
    gb::addPart(hall, "Pillar", gb::piece({eng::PrimitiveType::Cylinder, {0.8f, 6, 0.8f}, {x, 3, 7.8f}}, stone));
    // The wall's front face is at z = 9 - 0.3 = 8.7 and the arch's at 8.65 - 0.1 = 8.55, so the
    // arch stands out from the wall instead of sharing its surface.
    gb::addPart(hall, "Arch", gb::piece({eng::PrimitiveType::Box, {2.2f, 3.6f, 0.2f}, {x + 1.6f, 2.2f, 8.65f}}, dark));
  }
  for (float x : {-4.5f, 4.5f}) {
    gb::addPart(hall, "Brazier", gb::piece({eng::PrimitiveType::Cylinder, {0.6f, 1.0f, 0.6f}, {x, 0.5f, 4}}, dark));
    // The brazier's top is at y = 1.0; the flame, 0.7 high and centred at 1.35, starts exactly
    // there.
    gb::addPart(hall, "Flame", gb::piece({eng::PrimitiveType::Cone, {0.5f, 0.7f, 0.5f}, {x, 1.35f, 4}}, fire));
  }
}

// The character stage: a pedestal with a turntable holding the eight figures.
SceneObject& buildStage(eng::Engine& e, SceneObject& canvas, CharacterSelectMenuController& chars,
                        UIObjRotation& rotation) {
  // A child of the canvas so that the animation tracks can reach it by path, yet placed with
  // setPosition in world space, because it stands in the hall and not among the panels.
  SceneObject& stage = e.createObject(kStage, &canvas.transform());
  stage.transform().setPosition({-1.1f, 0, 0});
  gb::addPart(stage, "Pedestal",
              gb::piece({eng::PrimitiveType::Cylinder, {1.8f, 0.2f, 1.8f}, {0, 0.1f, 0}},
                        gb::paint("Menu pedestal", {0.55f, 0.50f, 0.44f, 1})));
  SceneObject& turntable = e.createObject("Turntable", &stage.transform());
  // The pedestal is 0.2 high and centred at 0.1, so the turntable lies on its top.
  turntable.transform().setLocalPosition({0, 0.2f, 0});
  turntable.transform().setLocalEulerAngles({0, 200, 0});
  for (const HumanoidDescription& soldier : soldierDescriptions()) {
    SceneObject& figure = e.createObject("Soldier " + soldier.name, &turntable.transform());
    buildSoldier(figure, soldier.name);
    // The figures share one place on the turntable, so they start off. The controller gets each
    // one with its name, in the order of soldierDescriptions().
    figure.setActive(false);
    chars.AllCharacters.push_back({soldier.name, &figure});
  }
  // The rotation is given the turntable and not a figure, so a turn applies to whichever soldier
  // is shown and is kept when another takes its place.
  rotation.RotationX = &turntable;
  return stage;
}

// The control a move focuses, known once the target panel is built.
struct FocusSlot {
  // Empty until the panel that holds the control has been built. While it is empty, or once the
  // control is gone, a click leaves the focus where it is.
  eng::Ref<SceneObject> control;
};
using Focus = std::shared_ptr<FocusSlot>;
// Makes an empty slot to fill in later. The copies share one FocusSlot, so a control set through
// one is seen by listeners that captured another.
Focus slot() { return std::make_shared<FocusSlot>(); }
// For a control that exists already, as when a Back button returns the focus to the button that
// led to its panel.
Focus slot(SceneObject& o) {
  auto f = slot();
  f->control = &o;
  return f;
}

// Makes or adopts panels and records where they stand. A panel that is not in the list gets no
// tracks in the Main state and is not switched off when the scene is finished.
struct Panels {
  std::vector<MenuPanel> list;
  SceneObject& add(SceneObject& canvas, const std::string& name, Vec2 home, Vec2 size) {
    eng::Image& p = menu::panel(canvas, name, home, size);
    list.push_back({name, home});
    return p.sceneObject();
  }
  // A panel made elsewhere (the template's load slot and graphics panels).
  SceneObject& adopt(SceneObject& panel, const std::string& name, Vec2 home) {
    // The name is what the animation tracks and the find at the end of the scene go by, so the
    // template's own name is replaced. The panel is also moved to the home that is recorded, or
    // the first clip would make it jump.
    panel.setName(name);
    panel.getComponent<eng::RectTransform>()->anchoredPosition = home;
    list.push_back({name, home});
    return panel;
  }
};

}  // namespace

void buildMainMenuScene(eng::Engine& e, const LevelList& levels) {
  registerMenuTemplates();
  buildHall(e);
  auto& events = e.createObject("EventSystem").addComponent<eng::EventSystem>();

  eng::Canvas& canvasComp = eng::ui::makeCanvas(e, "Menu", {1280, 720}, 0.5f);
  SceneObject& canvas = canvasComp.sceneObject();
  // Start-up order matters: the menu makes the sound manager before the
  // panels play their first clicks.
  auto& mm = canvas.addComponent<MainMenuController>();
  auto& chars = canvas.addComponent<CharacterSelectMenuController>();
  auto& carousel = canvas.addComponent<LevelSelectMenuController>();
  auto& list = canvas.addComponent<LevelSelectManager>();
  auto& gameplay = canvas.addComponent<GameplayMenuController>();
  auto& ads = canvas.addComponent<AdsManger>();
  canvas.addComponent<menu::FocusKeeper>();
  mm.UseLevelSelectMenu = true;
  mm.newGameSceneName = "Level1";
  mm.quickSaveSlotID = 0;
  mm.ButtonClickSFX = "Click";
  mm.MainMenuSFX = "MenuTheme";
  // The state each move plays is the move's own name (fields in the order of mainMenuMoves()).
  using Field = std::string MainMenuController::*;
  // Paired with the table by index alone: fields[6] is MainMenuToCharMenu and row 6 has the state
  // of that name. A change of order on one side has to be made on the other, since the names are
  // not compared.
  const Field fields[] = {
      &MainMenuController::MainMenuToStartMenu,      &MainMenuController::StartMenuToMainMenu,
      &MainMenuController::StartMenuToLevelSelectMenu, &MainMenuController::LevelSelectMenuToStartMenu,
      &MainMenuController::StartMenuToLoadSlotMenu,  &MainMenuController::LoadSlotMenuToStartMenu,
      &MainMenuController::MainMenuToCharMenu,       &MainMenuController::CharMenuToMainMenu,
      &MainMenuController::MainMenuToOptionsMenu,    &MainMenuController::OptionsMenuToMainMenu,
      &MainMenuController::OptionsMenuToGameplayMenu, &MainMenuController::GameplayMenuToOptionsMenu,
      &MainMenuController::OptionsMenuToGraphicsMenu, &MainMenuController::GraphicsMenuToOptionsMenu};
  // Checks the length of this array only. The loop has both bounds, so it stops at the shorter of
  // the two if the table changes.
  static_assert(std::size(fields) == 14);
  for (std::size_t i = 0; i < mainMenuMoves().size() && i < std::size(fields); ++i)
    mm.*fields[i] = mainMenuMoves()[i].state;
  // A button that moves to a panel and focuses the control `focus` there.
  auto focusOn = [&mm](const Focus& focus) {
    // Copies the shared pointer and looks into the slot on the click, which lets a button be made
    // before the control it will focus.
    return [ref = eng::Ref<MainMenuController>(mm), focus] {
      if (MainMenuController* m = ref.get())
        if (SceneObject* f = focus->control.get()) m->ChangeSelectedGameobject(f);
    };
  };
  auto moveButton = [&](SceneObject& panel, const std::string& name, const std::string& caption, Vec2 pos,
                        void (MainMenuController::*op)(), const Focus& focus) -> Button& {
    // One click gets two listeners: op asks the menu for the move, and focusOn selects a control
    // in the panel it leads to. A caller with more to do adds its own listener to the returned
    // button, as levelBack does.
    Button& b = menu::button(panel, name, caption, pos, {260, 46});
    b.onClick.addListener(call(mm, op));
    b.onClick.addListener(focusOn(focus));
    return b;
  };
  Panels panels;

  // ---- main
  SceneObject& main = panels.add(canvas, "Main", {0, -30}, {440, 470});
  menu::title(main, "Title", "DUNGEON ACTION", {0, 190}, {420, 50}).fontSize = 34;
  // Each of these must be given its control further down; otherwise the move would still run but
  // the focus would stay on a button of the panel that is leaving.
  Focus startFirst = slot(), optionsFirst = slot(), charFirst = slot();
  Button& start = moveButton(main, "Start", "Start", {0, 110}, &MainMenuController::FromMainMenuToStartMenu, startFirst);
  Button& characters = moveButton(main, "Characters", "Characters", {0, 52}, &MainMenuController::FromMainMenuToCharMenu,
                                  charFirst);
  Button& optionsButton = moveButton(main, "Options", "Options", {0, -6}, &MainMenuController::FromMainMenuToOptionsMenu,
                                     optionsFirst);
  Button& watch = menu::button(main, "WatchForCoins", "Watch for 10 coins", {0, -64}, {260, 46});
  watch.onClick.addListener(call(ads, &AdsManger::showRewardedAds));
  Button& quit = menu::button(main, "Quit", "Quit", {0, -122}, {260, 46});
  quit.onClick.addListener(call(mm, &MainMenuController::QuitGame));
  eng::Text& coins = menu::label(main, "Coins", "", {0, -190}, {300, 30}, 20);
  coins.color = menu::style::accent;
  main.addComponent<CoinBalance>().label = &coins;
  // The first focus goes to a button of the main panel, the one panel that is still active when
  // the scene is finished.
  events.firstSelectedGameObject = &start.sceneObject();

  // ---- start
  SceneObject& startPanel = panels.add(canvas, "Start", {0, -30}, {440, 330});
  menu::title(startPanel, "Title", "Start", {0, 120}, {400, 44});
  Focus slotsFirst = slot();
  // Bound by hand because the click goes to two components, the menu and the level list. It has no
  // focus slot, so nothing here picks a control in the level panel.
  Button& newGame = menu::button(startPanel, "NewGame", "New game", {0, 50}, {260, 46});
  newGame.onClick.addListener(call(mm, &MainMenuController::FromStartMenuToNewGame));
  newGame.onClick.addListener(call(list, &LevelSelectManager::openLevelSelect));
  // Completes the slot that the main panel's Start button captured above.
  startFirst->control = &newGame.sceneObject();
  moveButton(startPanel, "LoadGame", "Load game", {0, -8}, &MainMenuController::FromStartMenuToLoadSlotMenu, slotsFirst);
  // The way back focuses the main panel's Start button, which exists by now, so its slot is filled
  // at once. The Back key is tied to this same button, so key and click share one set of
  // listeners.
  menu::addBackKey(startPanel, moveButton(startPanel, "Back", "Back", {0, -100}, &MainMenuController::FromStartMenuToMainMenu,
                                          slot(start.sceneObject())));

  // ---- level select: the level list on the left, the carousel on the right
  SceneObject& levelPanel = panels.add(canvas, "LevelSelect", {0, -10}, {1120, 600});
  menu::title(levelPanel, "Title", "Arena levels", {-270, 255}, {500, 44});
  auto& items = eng::ui::makeRect(levelPanel, "Items", {-270, 10}, {520, 420});
  // The alpha tracks of LevelSelect_on and LevelSelect_off address this group on the path
  // kListItems.
  items.sceneObject().addComponent<eng::CanvasGroup>();
  auto& grid = items.sceneObject().addComponent<eng::GridLayoutGroup>();
  // Three columns take 3 * 150 + 2 * 16 = 482 of the 520 units across. Three rows take 3 * 110 + 2
  // * 16 = 362 of the 420 down, and a fourth would need 488.
  grid.cellSize = {150, 110};
  grid.spacing = {16, 16};
  grid.constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = eng::TextAnchor::UpperCenter;
  // The list is only set up here, with its panel, container, template and entries; no level
  // buttons are made in this function.
  list.hasLevelSelection = true;
  list.levelSelectMenu = &levelPanel;
  list.levelItemsContainer = &items.sceneObject();
  list.LevelItemPrefab = kLevelItemTemplate;
  list.levelItemsConfiguration = levels.levels;

  menu::title(levelPanel, "MoreTitle", "More to play", {270, 255}, {500, 44});
  eng::Image& frame = eng::ui::makeImage(levelPanel, "PictureFrame", {270, 105}, {420, 240}, menu::style::button);
  frame.cornerRadius = 6;
  // The picture is 16 units smaller than its frame in both directions, which leaves a border of 8
  // on each side.
  carousel.LevelImage = &eng::ui::makeImage(frame.sceneObject(), "Picture", {}, {404, 224}, {1, 1, 1, 1});
  carousel.LevelTitleText = &menu::label(levelPanel, "LevelTitle", "", {270, -40}, {460, 36}, 24);
  carousel.LevelTitleText->bold = true;
  carousel.LevelDescriptionText = &menu::label(levelPanel, "LevelDescription", "", {270, -95}, {440, 60}, 16);
  carousel.LevelDescriptionText->color = menu::style::dim;
  carousel.AllLevelsData = levels.carousel;
  menu::button(levelPanel, "Next", "Next", {170, -175}, {180, 46}).onClick.addListener(
      call(carousel, &LevelSelectMenuController::ChangeLevel));
  menu::button(levelPanel, "Play", "Play", {370, -175}, {180, 46}).onClick.addListener(
      call(carousel, &LevelSelectMenuController::PlayLevel));
  Button& levelBack = moveButton(levelPanel, "Back", "Back", {0, -255}, &MainMenuController::FromLevelSelectMenuToStartMenu,
                                 slot(newGame.sceneObject()));
  // The counterpart of openLevelSelect on the New game button: leaving the panel has to tell the
  // level list as well as the menu.
  levelBack.onClick.addListener(call(list, &LevelSelectManager::closeLevelSelect));
  menu::addBackKey(levelPanel, levelBack);

  // ---- load slot (the menu template's panel)
  menu::LoadSlotPanel& slots = menu::buildLoadSlotPanel(canvas, {}, false);
  panels.adopt(slots.sceneObject(), "LoadSlot", {0, -20});
  // The Fader is looked up when a slot is loaded, because it is added only at the end of this
  // function. If there is none, the scene is loaded directly, without a fade.
  slots.onLoad.addListener([](const std::string& scene) {
    if (Fader* f = eng::findObjectOfType<Fader>())
      f->FadeIntoLevel(scene);
    else
      eng::engine().scenes().loadScene(scene);
  });
  slotsFirst->control = slots.firstControl();
  // This button comes with the template, so it does not pass through moveButton and gets its move,
  // focus and Back key by hand. If the panel has no such button, nothing is bound.
  if (Button* back = menu::backButtonOf(slots)) {
    back->onClick.addListener(call(mm, &MainMenuController::FromLoadSlotMenuToStartMenu));
    back->onClick.addListener(focusOn(slot(newGame.sceneObject())));
    menu::addBackKey(slots.sceneObject(), *back);
  }

  // ---- character
  SceneObject& charPanel = panels.add(canvas, "Character", {380, -20}, {420, 470});
  menu::title(charPanel, "Title", "Choose your soldier", {0, 190}, {400, 44});
  chars.CharacterNameText = &menu::title(charPanel, "Name", "", {0, 120}, {360, 44});
  chars.CharacterNameText->color = menu::style::accent;
  Button& next = menu::button(charPanel, "Next", "Next soldier", {0, 50}, {260, 46});
  next.onClick.addListener(call(chars, &CharacterSelectMenuController::SelectNextCharacter));
  charFirst->control = &next.sceneObject();
  // Made without a caption; its text is handed to the character controller as SelectButtonText.
  Button& select = menu::button(charPanel, "Select", "", {0, -8}, {260, 46});
  select.onClick.addListener(call(chars, &CharacterSelectMenuController::SelectCharacter));
  chars.SelectButtonText = &menu::captionOf(select);
  menu::label(charPanel, "Hint", "Drag to turn the soldier", {0, -80}, {360, 30}, 15).color = menu::style::dim;
  menu::addBackKey(charPanel, moveButton(charPanel, "Back", "Back", {0, -180}, &MainMenuController::FromCharMenuToMainMenu,
                                         slot(characters.sceneObject())));
  // The component sits on the character panel and so goes off with it, while the object it turns
  // belongs to the stage. It has to exist before buildStage, which sets that object.
  auto& rotation = charPanel.addComponent<UIObjRotation>();
  rotation.rotType = 1;
  rotation.rotSpeed = 0.6f;
  buildStage(e, canvas, chars, rotation);

  // ---- options
  SceneObject& options = panels.add(canvas, "Options", {0, -30}, {440, 330});
  menu::title(options, "Title", "Options", {0, 120}, {400, 44});
  Focus gameplayFirst = slot(), graphicsFirst = slot();
  Button& gameplayButton = moveButton(options, "Gameplay", "Display and sound", {0, 50},
                                      &MainMenuController::FromOptionsMenuToGameplayMenu, gameplayFirst);
  optionsFirst->control = &gameplayButton.sceneObject();
  Button& graphicsButton = moveButton(options, "Graphics", "Graphics", {0, -8},
                                      &MainMenuController::FromOptionsMenuToGraphicsMenu, graphicsFirst);
  menu::addBackKey(options, moveButton(options, "Back", "Back", {0, -100}, &MainMenuController::FromOptionsMenuToMainMenu,
                                       slot(optionsButton.sceneObject())));

  // ---- gameplay: brightness, contrast, sound
  SceneObject& gp = panels.add(canvas, "Gameplay", {0, -30}, {520, 420});
  menu::title(gp, "Title", "Display and sound", {0, 165}, {480, 44});
  // One row ties a slider to its range, to the controller's field that will refer to it, and to
  // the method called when it moves. A further setting needs only another row, plus room for it in
  // the panel.
  struct SliderRow {
    const char* label;
    float lo, hi;
    eng::Ref<eng::Slider>* field;
    void (GameplayMenuController::*set)();
  };
  const SliderRow rows[] = {
      {"Brightness", 0.3f, 1.7f, &gameplay.BrightnessSlider, &GameplayMenuController::SetBrightness},
      {"Contrast", 0.5f, 1.5f, &gameplay.ContrastSlider, &GameplayMenuController::SetContrast},
      {"Sound", 0.0f, 1.0f, &gameplay.SoundSlider, &GameplayMenuController::SetSounds},
  };
  // The rows come to stand at y = 90, 20 and -50, above the Back button at -160.
  float y = 90;
  for (const SliderRow& r : rows) {
    eng::Text& l = menu::label(gp, std::string(r.label) + "Label", r.label, {-150, y}, {160, 34}, 18);
    l.alignment = eng::TextAnchor::MiddleLeft;
    eng::Slider& s = menu::slider(gp, std::string(r.label) + "Slider", {70, y}, {260, 26}, r.lo, r.hi);
    *r.field = &s;
    // The new value is not passed on, as the setters take no argument; the controller has the
    // slider itself through the field set just above. The setter is copied into the listener
    // because rows is gone once this function returns.
    s.onValueChanged.addListener([ref = eng::Ref<GameplayMenuController>(gameplay), set = r.set](float) {
      if (GameplayMenuController* g = ref.get()) (g->*set)();
    });
    // Only the first pass finds the slot empty, so the focus goes to the Brightness slider.
    if (!gameplayFirst->control) gameplayFirst->control = &s.sceneObject();
    y -= 70;
  }
  // Relies on buildHall having run, since that makes the main camera and calls addScreenEffects on
  // it. Without a main camera the field keeps its default.
  if (eng::Camera* cam = eng::Camera::main(e)) gameplay._BrightnessEffect = cam->sceneObject().getComponent<BrightnessEffect>();
  menu::addBackKey(gp, moveButton(gp, "Back", "Back", {0, -160}, &MainMenuController::FromGameplayMenuToOptionsMenu,
                                  slot(gameplayButton.sceneObject())));

  // ---- graphics (the menu template's panel)
  menu::GraphicsPanel& graphics = menu::buildGraphicsPanel(canvas, {});
  panels.adopt(graphics.sceneObject(), "Graphics", {0, -30});
  graphicsFirst->control = menu::firstControlOf(graphics);
  // Another template button, bound by hand like that of the load slot panel.
  if (Button* back = menu::backButtonOf(graphics)) {
    back->onClick.addListener(call(mm, &MainMenuController::FromGraphicsMenuToOptionsMenu));
    back->onClick.addListener(focusOn(slot(graphicsButton.sceneObject())));
    menu::addBackKey(graphics.sceneObject(), *back);
  }

  // ---- the controller that moves them all, and the fader in front
  auto& animator = canvas.addComponent<eng::Animator>(buildMainMenuController(panels.list, kStage, kListItems));
  // Unscaled time keeps the moves at their 0.35 s whatever the time scale is, even when it is 0.
  animator.updateMode = eng::Animator::UpdateMode::UnscaledTime;
  mm.MenuButtonsAnimator = &animator;
  // The panels are active while they are being built and go off only now. This matches the first
  // keys of the Main state, so the scene does not depend on the animator's first update to look
  // right.
  for (const MenuPanel& p : panels.list)
    if (p.name != "Main") canvas.transform().find(p.name)->sceneObject().setActive(false);
  canvas.transform().find(kStage)->sceneObject().setActive(false);
  // Made last, so that it comes after the panels among the canvas's children. The Fader added to
  // it is the one that the load slot listener looks for.
  SceneObject& fader = menu::buildScreenFader(canvas, 0.5f);
  fader.addComponent<Fader>();
}

}  // namespace content

/*
 * Holds the panel moves as a table and turns them into animation clips, one state for each move.
 * buildMainMenuController first makes the resting state from the panels, then runs moveClip over
 * the table, and adds a second layer that fades the list's items. The clips take their positions
 * from the panel homes passed in, so the panel list must be complete before the controller is
 * built. Names tie it together: from and to in a move must match the names of panels.
 */
#include "content/MainMenuMoves.h"

#include <algorithm>

namespace content {
namespace {

using eng::AnimationClip;
using eng::Interpolation;
using eng::PropertyKind;
using eng::Vec2;

// A name that matches no panel gives {0, 0}, so such a move would slide to or from that point
// without an error.
Vec2 homeOf(const std::vector<MenuPanel>& panels, const std::string& name) {
  auto it = std::find_if(panels.begin(), panels.end(), [&](const MenuPanel& p) { return p.name == name; });
  return it == panels.end() ? Vec2{} : it->home;
}

std::shared_ptr<AnimationClip> moveClip(const PanelMove& m, const std::vector<MenuPanel>& panels,
                                        const std::string& stage) {
  const float T = kPanelMoveSeconds;
  const float dir = m.forward ? 1.0f : -1.0f;
  auto clip = std::make_shared<AnimationClip>(m.state, T);
  const Vec2 from = homeOf(panels, m.from), to = homeOf(panels, m.to);
  // Worked through for MainMenuToCharMenu, with homes {0, -30} and {380, -20}: the old panel's x
  // goes from 0 to -1400 while the new one's goes from 1780 to 380. Each keeps its own y. On the
  // way back dir is -1 and both offsets change sign.
  clip->addTrack(m.from, PropertyKind::RectPosition, Interpolation::Smooth)
      .key(0, from)
      .key(T, Vec2{from.x - dir * kPanelSlide, from.y});
  clip->addTrack(m.from, PropertyKind::CanvasGroupAlpha).key(0, 1.0f).key(T, 0.0f);
  clip->addTrack(m.from, PropertyKind::Active, Interpolation::Step).key(0, true).key(T, false);
  // Switched on at the very start, as the slide and the fade would not be seen on a panel that is
  // still off.
  clip->addTrack(m.to, PropertyKind::Active, Interpolation::Step).key(0, true);
  clip->addTrack(m.to, PropertyKind::RectPosition, Interpolation::Smooth)
      .key(0, Vec2{to.x + dir * kPanelSlide, to.y})
      .key(T, to);
  clip->addTrack(m.to, PropertyKind::CanvasGroupAlpha).key(0, 0.0f).key(T, 1.0f);
  if (m.showsStage) clip->addTrack(stage, PropertyKind::Active, Interpolation::Step).key(0, true);
  // The stage goes off only at the end of the move, so the soldier stays in view while the panels
  // slide. A move with neither flag gets no stage track.
  if (m.hidesStage) clip->addTrack(stage, PropertyKind::Active, Interpolation::Step).key(0, true).key(T, false);
  return clip;
}

}  // namespace

// The order counts: buildMainMenuScene pairs these rows with the menu's fields by index, so a row
// added or moved here needs the same change there. The table is built on the first call, and the
// reference stays valid after that.
const std::vector<PanelMove>& mainMenuMoves() {
  static const std::vector<PanelMove> moves = {
      {"MainMenuToStartMenu", "Main", "Start", true},
      {"StartMenuToMainMenu", "Start", "Main", false},
      {"StartMenuToLevelSelectMenu", "Start", "LevelSelect", true},
      {"LevelSelectMenuToStartMenu", "LevelSelect", "Start", false},
      {"StartMenuToLoadSlotMenu", "Start", "LoadSlot", true},
      {"LoadSlotMenuToStartMenu", "LoadSlot", "Start", false},
      {"MainMenuToCharMenu", "Main", "Character", true, true, false},
      {"CharMenuToMainMenu", "Character", "Main", false, false, true},
      {"MainMenuToOptionsMenu", "Main", "Options", true},
      {"OptionsMenuToMainMenu", "Options", "Main", false},
      {"OptionsMenuToGameplayMenu", "Options", "Gameplay", true},
      {"GameplayMenuToOptionsMenu", "Gameplay", "Options", false},
      {"OptionsMenuToGraphicsMenu", "Options", "Graphics", true},
      {"GraphicsMenuToOptionsMenu", "Graphics", "Options", false},
  };
  return moves;
}

std::shared_ptr<eng::AnimatorController> buildMainMenuController(const std::vector<MenuPanel>& panels,
                                                                 const std::string& stage,
                                                                 const std::string& listItems) {
  auto controller = std::make_shared<eng::AnimatorController>("Menu buttons");
  auto& base = controller->addLayer("Panels");

  // The entry: the main panel at home, everything else off.
  auto main = std::make_shared<AnimationClip>("Main");
  // Active, alpha and position are keyed for every panel, not just the main one, so this state
  // does not depend on where an earlier move left them.
  for (const MenuPanel& p : panels) {
    const bool isMain = p.name == "Main";
    main->addTrack(p.name, PropertyKind::Active, Interpolation::Step).key(0, isMain);
    main->addTrack(p.name, PropertyKind::CanvasGroupAlpha).key(0, isMain ? 1.0f : 0.0f);
    main->addTrack(p.name, PropertyKind::RectPosition).key(0, p.home);
  }
  main->addTrack(stage, PropertyKind::Active, Interpolation::Step).key(0, false);
  base.addState("Main", main);
  for (const PanelMove& m : mainMenuMoves()) base.addState(m.state, moveClip(m, panels, stage));

  auto& list = controller->addLayer("Level list");
  list.mask = {listItems};
  auto on = std::make_shared<AnimationClip>("LevelSelect_on", 0.5f);
  // The items stay invisible for the first 0.15 s, so they show up after a panel move started at
  // the same moment is under way. The fade out takes 0.2 s and is over before such a move ends at
  // 0.35 s.
  on->addTrack(listItems, PropertyKind::CanvasGroupAlpha).key(0, 0.0f).key(0.15f, 0.0f).key(0.5f, 1.0f);
  auto off = std::make_shared<AnimationClip>("LevelSelect_off", 0.2f);
  off->addTrack(listItems, PropertyKind::CanvasGroupAlpha).key(0, 1.0f).key(0.2f, 0.0f);
  list.addState("Idle");
  list.addState("LevelSelect_on", on);
  list.addState("LevelSelect_off", off);
  return controller;
}

}  // namespace content

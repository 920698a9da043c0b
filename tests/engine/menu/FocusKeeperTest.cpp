// The keyboard-focus keeper puts the focus back when nothing usable is selected.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/menu/FocusKeeper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"

namespace {

// Builds a canvas with three stacked buttons and a focus keeper, then takes the selection away in
// different ways and checks which control gets it back. The event system holds the current
// selection, and the keeper restores it over the frames that run() steps. Members are built in
// declaration order, so the canvas must stay above the keeper and the buttons placed on it.
struct KeeperFixture : gametest::GameFixture {
  eng::EventSystem& events = engine.createObject("EventSystem").addComponent<eng::EventSystem>();
  eng::SceneObject& canvas = eng::ui::makeCanvas(engine, "Canvas", {800, 600}).sceneObject();
  eng::menu::FocusKeeper& keeper = canvas.addComponent<eng::menu::FocusKeeper>();
  eng::Button& a = eng::ui::makeButton(canvas, "A", "A", {0, 100}, {200, 40});
  eng::Button& b = eng::ui::makeButton(canvas, "B", "B", {0, 0}, {200, 40});
  eng::Button& c = eng::ui::makeButton(canvas, "C", "C", {0, -100}, {200, 40});
  KeeperFixture() { run(); }
  eng::SceneObject* selected() const { return events.currentSelectedGameObject(); }
};

TEST_F(KeeperFixture, AClickOnEmptySpaceOrAClosedControlGivesTheFocusBack) {
  keeper.setFocus(&a.sceneObject());
  EXPECT_EQ(selected(), &a.sceneObject());
  tapKey(eng::Key::Down);
  EXPECT_EQ(selected(), &b.sceneObject());

  // The key press moved the selection from A to B without setFocus, so getting B back shows that
  // the keeper follows the selection itself.
  input.moveMouse({40, 40});  // empty space clears the selection
  input.pressMouse(0);
  run();
  input.releaseMouse(0);
  run();
  EXPECT_EQ(selected(), &b.sceneObject()) << "the last control selected comes back";

  // B is now both selected and remembered, so the keeper has to fall back to A, the control last
  // passed to setFocus.
  b.sceneObject().setActive(false);
  run();
  EXPECT_EQ(selected(), &a.sceneObject()) << "a control gone hands over to the one it was given";

  c.interactable = false;
  keeper.setFocus(&c.sceneObject());
  run();
  EXPECT_EQ(selected(), &c.sceneObject()) << "what it is handed is selected even before it can be used";
}

}  // namespace

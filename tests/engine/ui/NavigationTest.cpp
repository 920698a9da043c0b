// Selection, keyboard and gamepad navigation between controls, and submit.
#include "UiFixture.h"

#include "engine/ui/Slider.h"

namespace eng {
namespace {

struct NavigationTest : UiFixture {
  // A column of three buttons.
  Button& top = ui::makeButton(root, "Top", "Top", {0, 100}, {160, 40});
  Button& middle = ui::makeButton(root, "Middle", "Middle", {0, 0}, {160, 40});
  Button& bottom = ui::makeButton(root, "Bottom", "Bottom", {0, -100}, {160, 40});
  SceneObject* selected() const { return events.currentSelectedGameObject(); }
};

TEST_F(NavigationTest, ArrowsMoveTheSelectionAndEnterClicks) {
  ClickCount clicks{middle};
  top.select();
  EXPECT_TRUE(top.isSelected());
  EXPECT_EQ(top.currentState(), SelectionState::Selected);
  tapKey(Key::Down);
  EXPECT_EQ(selected(), &middle.sceneObject());
  EXPECT_FALSE(top.isSelected());
  tapKey(Key::Return);
  EXPECT_EQ(clicks.n, 1);
  tapKey(Key::Down);
  tapKey(Key::Down);  // nothing further down: stays
  EXPECT_EQ(selected(), &bottom.sceneObject());
  tapKey(Key::W);  // the "Vertical" axis, so WASD navigate too
  EXPECT_EQ(selected(), &middle.sceneObject());
}

TEST_F(NavigationTest, HeldArrowRepeatsAfterTheDelay) {
  top.select();
  in.pressKey(Key::Down);
  engine.runFrames(1);
  EXPECT_EQ(selected(), &middle.sceneObject());
  engine.runFrames(20);  // a third of a second: inside the repeat delay
  EXPECT_EQ(selected(), &middle.sceneObject());
  engine.runFrames(15);
  EXPECT_EQ(selected(), &bottom.sceneObject());
}

TEST_F(NavigationTest, GamepadNavigatesAndSubmits) {
  ClickCount clicks{bottom};
  events.firstSelectedGameObject = &middle.sceneObject();
  engine.runFrames(1);
  EXPECT_EQ(selected(), &middle.sceneObject());  // selected when the event system starts
  events.setSelectedGameObject(nullptr);
  in.setGamepadAxis(0, GamepadAxis::LeftY, 1.0f);  // stick pulled down
  engine.runFrames(1);
  EXPECT_EQ(selected(), &middle.sceneObject());  // nothing was selected: a move selects the first
  in.setGamepadAxis(0, GamepadAxis::LeftY, 0);
  engine.runFrames(1);
  in.setGamepadAxis(0, GamepadAxis::LeftY, 1.0f);
  engine.runFrames(1);
  EXPECT_EQ(selected(), &bottom.sceneObject());
  in.pressGamepadButton(0, GamepadButton::South);
  engine.runFrames(1);
  EXPECT_EQ(clicks.n, 1);
}

TEST_F(NavigationTest, ExplicitAndDisabledTargets) {
  top.navigation.mode = Navigation::Mode::Explicit;
  top.navigation.selectOnDown = &bottom;
  top.select();
  tapKey(Key::Down);
  EXPECT_EQ(selected(), &bottom.sceneObject());
  // Automatic navigation skips a control that is not interactable.
  middle.interactable = false;
  tapKey(Key::Up);
  EXPECT_EQ(selected(), &top.sceneObject());
  // A non-interactable selected button does not submit.
  ClickCount clicks{top};
  top.interactable = false;
  tapKey(Key::Return);
  EXPECT_EQ(clicks.n, 0);
}

TEST_F(NavigationTest, SelectedSliderStepsAlongItsAxis) {
  Slider& s = ui::makeSlider(root, "S", {0, -200}, {200, 20}, 0, 10);
  s.setWholeNumbers(true);
  s.select();
  tapKey(Key::Right);
  tapKey(Key::Right);
  EXPECT_FLOAT_EQ(s.value(), 2.0f);
  tapKey(Key::Up);  // across the slider: navigates
  EXPECT_EQ(selected(), &bottom.sceneObject());
}

TEST_F(NavigationTest, SelectionEventsFire) {
  std::vector<std::string> log;
  top.onSelected.addListener([&] { log.push_back("top selected"); });
  top.onDeselected.addListener([&] { log.push_back("top deselected"); });
  middle.onPointerEnter.addListener([&] { log.push_back("middle entered"); });
  top.select();
  top.select();  // already selected: nothing
  in.moveMouse(at({0, 0}));
  engine.runFrames(1);
  middle.select();
  EXPECT_EQ(log, (std::vector<std::string>{"top selected", "middle entered", "top deselected"}));
}

}  // namespace
}  // namespace eng

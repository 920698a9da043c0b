// Buttons and sliders under scripted pointer input, and canvas groups that
// block presses, let them through or switch controls off.
#include "UiFixture.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace eng {
namespace {

struct PointerEventsTest : UiFixture {
  Button& button = ui::makeButton(root, "Play", "Play", {0, 100}, {160, 40});  // x 320..480, y 380..420
  ClickCount clicks{button};
};

TEST_F(PointerEventsTest, PressAndReleaseInsideClicks) {
  press(at({10, 100}));
  EXPECT_EQ(clicks.n, 0);
  EXPECT_EQ(button.currentState(), SelectionState::Pressed);
  release(at({-30, 110}));
  EXPECT_EQ(clicks.n, 1);
  // The press selected the button; the mouse still hovers it.
  EXPECT_EQ(events.currentSelectedGameObject(), &button.sceneObject());
  EXPECT_EQ(button.currentState(), SelectionState::Selected);
  // Both within one frame still counts.
  in.moveMouse(at({0, 100}));
  in.pressMouse(0);
  in.releaseMouse(0);
  engine.runFrames(1);
  EXPECT_EQ(clicks.n, 2);
}

TEST_F(PointerEventsTest, PressOrReleaseOutsideDoesNotClick) {
  press(at({0, 100}));
  release(at({0, -100}));  // dragged off before letting go
  press(at({0, -100}));
  release(at({0, 100}));   // pressed elsewhere first
  EXPECT_EQ(clicks.n, 0);
  // The press on empty space cleared the selection.
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(PointerEventsTest, FingerClicksToo) {
  in.touchDown(3, at({0, 100}));
  engine.runFrames(1);
  in.touchUp(3);
  engine.runFrames(2);
  EXPECT_EQ(clicks.n, 1);
}

TEST_F(PointerEventsTest, OverlayGroupBlocksPressesUnlessItLetsThemThrough) {
  // A full-screen overlay drawn over the button, as a "generating" screen is.
  Image& overlay = ui::makeImage(root, "Overlay", {}, {}, {0, 0, 0, 0.8f});
  overlay.sceneObject().getComponent<RectTransform>()->stretch();
  CanvasGroup& group = overlay.sceneObject().addComponent<CanvasGroup>();

  click(at({0, 100}));
  EXPECT_EQ(clicks.n, 0);
  EXPECT_TRUE(events.isPointerOverGameObject());

  group.blocksRaycasts = false;
  click(at({0, 100}));
  EXPECT_EQ(clicks.n, 1);

  // Alpha does not change hit testing: a transparent blocking overlay still blocks.
  group.blocksRaycasts = true;
  group.alpha = 0;
  click(at({0, 100}));
  EXPECT_EQ(clicks.n, 1);
}

TEST_F(PointerEventsTest, InteractableIsInheritedFromGroupsAbove) {
  SceneObject& panel = ui::makeRect(root, "Panel", {}, {800, 600}).sceneObject();
  button.transform().setParent(&panel.transform(), false);
  CanvasGroup& outer = root.addComponent<CanvasGroup>();
  CanvasGroup& inner = panel.addComponent<CanvasGroup>();

  outer.interactable = false;
  EXPECT_FALSE(button.isInteractable());
  EXPECT_EQ(button.currentState(), SelectionState::Disabled);
  click(at({0, 100}));
  EXPECT_EQ(clicks.n, 0);

  inner.ignoreParentGroups = true;  // starts afresh below the outer group
  EXPECT_TRUE(button.isInteractable());
  click(at({0, 100}));
  EXPECT_EQ(clicks.n, 1);

  inner.interactable = false;
  EXPECT_FALSE(button.isInteractable());
  inner.setEnabled(false);  // a disabled group has no say
  outer.interactable = true;
  EXPECT_TRUE(button.isInteractable());
  button.interactable = false;
  EXPECT_FALSE(button.isInteractable());
}

TEST_F(PointerEventsTest, EffectiveAlphaMultiplies) {
  SceneObject& panel = ui::makeRect(root, "Panel", {}, {100, 100}).sceneObject();
  root.addComponent<CanvasGroup>().alpha = 0.5f;
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  EXPECT_FLOAT_EQ(groupStateOf(panel).alpha, 0.25f);
}

TEST_F(PointerEventsTest, SliderFollowsThePointer) {
  Slider& s = ui::makeSlider(root, "Volume", {0, -100}, {200, 20}, 0, 10);  // x 300..500
  std::vector<float> values;
  s.onValueChanged.addListener([&](float v) { values.push_back(v); });
  press(at({-50, -100}));  // a quarter along
  EXPECT_FLOAT_EQ(s.value(), 2.5f);
  in.moveMouse(at({300, -100}));  // dragged past the end
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(s.value(), 10.0f);
  release(at({300, -100}));
  EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));
}

}  // namespace
}  // namespace eng

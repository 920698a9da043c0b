// Rectangles from anchors, canvas scaling and layout groups.
#include "UiFixture.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

namespace eng {
namespace {

// Checks computed rectangles and scales against hand-worked numbers, with y pointing up. Single
// rectangles are resolved directly against a parent Rect, while buttons and group items are read
// from a UiFrame built for a given screen size, so no engine frame has to run. Within a test,
// settings build on the ones before, so the order of the steps matters.
TEST(RectTransform, AnchorsPivotAndSize) {
  Engine engine;
  auto& rt = engine.createObject().addComponent<RectTransform>();
  const Rect parent{0, 0, 200, 100};
  // The anchor is (200, 100) and the offset puts the pivot at (190, 90). With the pivot on the
  // top-right corner, subtracting the size gives (140, 70).
  rt.place({1, 1}, {-10, -10}, {50, 20});  // near the top-right corner
  rt.pivot = {1, 1};
  EXPECT_EQ(rt.rectIn(parent), (Rect{140, 70, 50, 20}));
  rt.stretch(5, 10, 15, 20);
  EXPECT_EQ(rt.rectIn(parent), (Rect{5, 10, 180, 70}));
  rt.pivot = {0.25f, 0.75f};  // moving the pivot of a stretched rectangle keeps its offsets
  rt.setOffsets({5, 10}, {-15, -20});
  EXPECT_EQ(rt.rectIn(parent), (Rect{5, 10, 180, 70}));
}

TEST(CanvasScale, FollowsScreenAgainstReference) {
  Engine engine;
  Canvas& c = ui::makeCanvas(engine, "C", {800, 600}, 0);
  EXPECT_FLOAT_EQ(c.scaleFor({1600, 1200}), 2);
  EXPECT_FLOAT_EQ(c.scaleFor({1600, 300}), 2);  // matching width
  c.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(c.scaleFor({1600, 300}), 0.5f);
  // The two ratios are 2 and 0.5; the mean of their logarithms is 0, which gives 1, where a plain
  // average would give 1.25.
  c.matchWidthOrHeight = 0.5f;  // blended in log space
  EXPECT_FLOAT_EQ(c.scaleFor({1600, 300}), 1);
  c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  c.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(c.scaleFor({1600, 300}), 1.5f);

  // A button placed in canvas units lands scaled on screen.
  c.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  c.matchWidthOrHeight = 0;
  // The scale is 2 and the screen centre (800, 600), so the button's centre is at (1000, 600) and
  // its lower-left corner at (920, 580).
  Button& b = ui::makeButton(c.sceneObject(), "B", "B", {100, 0}, {80, 20});
  UiFrame f = UiFrame::build(engine, {1600, 1200});
  EXPECT_EQ(f.nodeOf(b.sceneObject())->screenRect, (Rect{920, 580, 160, 40}));
}

struct LayoutGroupTest : UiFixture {
  RectTransform& panel = ui::makeRect(root, "Panel", {}, {200, 300});  // x 300..500, y 150..450
  std::vector<RectTransform*> kids;
  LayoutGroupTest() {
    for (int i = 0; i < 3; ++i) kids.push_back(&ui::makeRect(panel.sceneObject(), "Item", {}, {50, 40}));
  }
  // A new frame per call makes each reading see the group's current settings.
  Rect rectOf(int i) {
    UiFrame f = UiFrame::build(engine, {800, 600});
    return f.nodeOf(kids[static_cast<std::size_t>(i)]->sceneObject())->screenRect;
  }
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingAndSpacing) {
  auto& g = panel.sceneObject().addComponent<VerticalLayoutGroup>();
  g.padding = {10, 10, 20, 0};
  g.spacing = 5;
  EXPECT_EQ(rectOf(0), (Rect{310, 390, 50, 40}));
  EXPECT_EQ(rectOf(1), (Rect{310, 345, 50, 40}));
  // Padding leaves x 310..490, so a 50-wide child centred on 400 starts at 375.
  g.childAlignment = TextAnchor::UpperCenter;
  g.controlChildHeight = true;  // equal shares of 280 - 2 * 5
  EXPECT_EQ(rectOf(2), (Rect{375, 150, 50, 90}));
  kids[1]->sceneObject().setActive(false);  // inactive children take no room
  g.controlChildWidth = true;
  EXPECT_EQ(rectOf(2), (Rect{310, 150, 180, 137.5f}));
}

TEST_F(LayoutGroupTest, HorizontalAndGrid) {
  auto& h = panel.sceneObject().addComponent<HorizontalLayoutGroup>();
  h.spacing = 10;
  // Three items and two gaps take 170, so flush right at 500 the row starts at 330.
  h.childAlignment = TextAnchor::MiddleRight;
  EXPECT_EQ(rectOf(0), (Rect{330, 280, 50, 40}));
  EXPECT_EQ(rectOf(2), (Rect{450, 280, 50, 40}));
  h.setEnabled(false);
  auto& g = panel.sceneObject().addComponent<GridLayoutGroup>();
  g.cellSize = {90, 50};
  g.spacing = {10, 10};  // two columns fit in 200
  EXPECT_EQ(rectOf(1), (Rect{400, 400, 90, 50}));
  EXPECT_EQ(rectOf(2), (Rect{300, 340, 90, 50}));
  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // One column puts the third item two steps of 60 below the first: 400 - 120 = 280.
  g.constraintCount = 1;
  EXPECT_EQ(rectOf(2), (Rect{300, 280, 90, 50}));
}

}  // namespace
}  // namespace eng

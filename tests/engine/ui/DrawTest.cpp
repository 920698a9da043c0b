// The UI drawn into Dear ImGui's draw lists (a headless ImGui frame, no
// window), and sticks placed on a canvas.
#include <imgui/imgui.h>

#include <algorithm>

#include "UiFixture.h"

#include "engine/input/TouchStick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Opens an ImGui frame in beginGui and closes it in endGui, as the render
// system does, and records how much each list holds at the end.
struct FakeRenderGui : EngineSystem {
  ImGuiContext* ctx = ImGui::CreateContext();
  int background = 0, foreground = 0;
  ImVec2 foreMin, foreMax;  // the bounds of the foreground list's vertices
  FakeRenderGui() {
    ImGui::SetCurrentContext(ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  ~FakeRenderGui() override { ImGui::DestroyContext(ctx); }
  void beginGui() override {
    ImGui::SetCurrentContext(ctx);
    ImGui::NewFrame();
  }
  void endGui() override {
    background = ImGui::GetBackgroundDrawList()->VtxBuffer.Size;
    foreground = ImGui::GetForegroundDrawList()->VtxBuffer.Size;
    foreMin = ImVec2(1e9f, 1e9f);
    foreMax = ImVec2(-1e9f, -1e9f);
    for (const ImDrawVert& v : ImGui::GetForegroundDrawList()->VtxBuffer) {
      foreMin = ImVec2(std::min(foreMin.x, v.pos.x), std::min(foreMin.y, v.pos.y));
      foreMax = ImVec2(std::max(foreMax.x, v.pos.x), std::max(foreMax.y, v.pos.y));
    }
    ImGui::Render();
  }
};

struct GuiPanel : Behaviour {
  void onGUI() override {
    gui::box({0, 0, 300, 100});
    gui::label({10, 10, 280, 20}, "<b>bold</b> <i>italic</i> <color=red>red</color> <size=20>big</size>");
    gui::button({10, 40, 100, 30}, "Go");
  }
};

TEST(UiDraw, CanvasSticksAndImmediateControlsReachTheDrawLists) {
  Engine engine;
  InputSystem& in = engine.addSystem<InputSystem>();
  auto& render = engine.addSystem<FakeRenderGui>();
  engine.addSystem<UiSystem>();  // after the render system, as in the game
  in.setScreenSize({800, 600});
  Canvas& c = ui::makeCanvas(engine, "Canvas");
  ui::makeButton(c.sceneObject(), "B", "Caption wraps over words", {0, 0}, {120, 30});
  ui::makeSlider(c.sceneObject(), "S", {0, -50}, {200, 20}).setValue(0.3f);
  auto& img = ui::makeImage(c.sceneObject(), "Bar", {0, 50}, {200, 10}, {1, 0, 0, 1});
  img.type = Image::Type::Filled;
  img.fillAmount = 0.5f;
  ui::makeStick(c.sceneObject(), "Stick", {-300, -200}, {150, 150});
  engine.runFrames(2);  // the stick takes its area from the first frame's layout
  int canvasOnly = render.background;
  EXPECT_GT(canvasOnly, 0);
  EXPECT_EQ(render.foreground, 0);

  engine.createObject("Panel").addComponent<GuiPanel>();
  engine.runFrames(1);
  EXPECT_GT(render.foreground, 0);

  // A group at alpha 0 hides the canvas (the stick stays).
  c.sceneObject().addComponent<CanvasGroup>().alpha = 0;
  engine.runFrames(1);
  EXPECT_LT(render.background, canvasOnly);
}

// A label given an anchor is placed by it in its rectangle (a name centred
// in its plate); without one it starts at the top left.
struct AnchoredLabel : Behaviour {
  bool anchored = true;
  void onGUI() override {
    if (anchored)
      gui::label({100, 100, 220, 50}, "Axe", TextAnchor::MiddleCenter);
    else
      gui::label({100, 100, 220, 50}, "Axe");
  }
};

TEST(UiDraw, AnAnchoredLabelSitsWhereItsAnchorSays) {
  Engine engine;
  engine.addSystem<InputSystem>().setScreenSize({800, 600});
  auto& render = engine.addSystem<FakeRenderGui>();
  engine.addSystem<UiSystem>();
  auto& label = engine.createObject("Label").addComponent<AnchoredLabel>();
  engine.runFrames(1);
  ASSERT_GT(render.foreground, 0);
  EXPECT_NEAR((render.foreMin.x + render.foreMax.x) * 0.5f, 210, 3);
  EXPECT_NEAR((render.foreMin.y + render.foreMax.y) * 0.5f, 125, 4);
  label.anchored = false;
  engine.runFrames(1);
  EXPECT_NEAR(render.foreMin.x, 100, 3);
  EXPECT_LT(render.foreMax.y, 118);
}

TEST_F(UiFixture, StickOnTheCanvasTakesItsRectangleAndHonoursOverlays) {
  TouchStick& stick = ui::makeStick(root, "Move", {-300, -200}, {100, 100});  // x 50..150, y 50..150
  engine.runFrames(1);
  EXPECT_EQ(stick.area, (Rect{50, 50, 100, 100}));
  in.touchDown(0, {150 - 1, 100});
  engine.runFrames(1);
  EXPECT_NEAR(in.virtualAxis("Horizontal"), 0.98f, 1e-6f);
  in.touchUp(0);
  engine.runFrames(1);

  // A blocking overlay drawn in front keeps presses off the stick...
  Image& overlay = ui::makeImage(root, "Overlay", {}, {}, {0, 0, 0, 1});
  overlay.sceneObject().getComponent<RectTransform>()->stretch();
  CanvasGroup& group = overlay.sceneObject().addComponent<CanvasGroup>();
  in.touchDown(1, {100, 100});
  engine.runFrames(1);
  EXPECT_FALSE(stick.active());
  in.touchUp(1);
  engine.runFrames(1);
  // ...until it lets presses through.
  group.blocksRaycasts = false;
  in.touchDown(2, {100, 100});
  engine.runFrames(1);
  EXPECT_TRUE(stick.active());
}

}  // namespace
}  // namespace eng

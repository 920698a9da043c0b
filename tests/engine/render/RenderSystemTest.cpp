/*
 * Runs the render system without a window and checks image effects, immediate-mode GUI and
 * screenshot requests. The tests that need frames add a RenderSystem to an Engine, attach
 * behaviours to scene objects and step it with runFrames. The behaviours are probes: one logs what
 * the image-effect callback receives and changes a parameter, the other calls ImGui and counts its
 * callbacks. Afterwards the tests compare those records with the system's own statistics, GUI
 * state and screenshot result.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/BrightnessContrastEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/GuiContext.h"
#include "engine/render/ImageEffectShader.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

// Sets the effect's parameters every rendered frame, as a settings script would.
class Dimmer : public Behaviour {
 public:
  float brightness = 0.6f;
  // Optional log owned by the test. It must outlive the last frame that runs, since the callback
  // appends through this pointer.
  std::vector<std::string>* calls = nullptr;
  void onRenderImage(RenderImageContext& ctx) override {
    if (calls) calls->push_back(sceneObject().name() + " " + std::to_string(ctx.width) + "x" +
                                std::to_string(ctx.height) + " effects " + std::to_string(ctx.effects.size()));
    // The result is tested because the callback also runs with an empty effect list, as in the
    // frame after the effect is disabled.
    if (ImageEffect* e = ctx.effect("BrightnessContrast")) e->setFloat("_Brightness", brightness);
  }
};

TEST(ImageEffects, ScriptsOnTheCameraSetParametersEveryFrame) {
  Engine engine;
  auto& rs = engine.addSystem<RenderSystem>(RenderOptions{false, 640, 360});
  std::vector<std::string> calls;
  SceneObject& camObj = engine.createObject("cam");
  camObj.addComponent<Camera>();
  auto& effect = camObj.addComponent<BrightnessContrastEffect>();
  auto& dimmer = camObj.addComponent<Dimmer>();
  dimmer.calls = &calls;
  // A script elsewhere is not asked.
  engine.createObject("elsewhere").addComponent<Dimmer>().calls = &calls;

  // No frame has run yet, so these are still the effect's own starting values and not the 0.6 from
  // the script.
  EXPECT_EQ(effect.brightness(), 1);
  EXPECT_EQ(effect.contrast(), 1);
  engine.runFrames(2);
  EXPECT_FLOAT_EQ(effect.brightness(), 0.6f);
  EXPECT_EQ(calls, (std::vector<std::string>{"cam 640x360 effects 1", "cam 640x360 effects 1"}));
  // The count covers the latest frame only: two frames ran, yet it is 1, not 2.
  EXPECT_EQ(rs.stats().effectPasses, 1);

  // A disabled effect is not passed on and costs no pass.
  effect.setEnabled(false);
  calls.clear();
  engine.runFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"cam 640x360 effects 0"}));
  EXPECT_EQ(rs.stats().effectPasses, 0);
}

TEST(ImageEffects, ParametersFallBackToTheShaderDefaults) {
  Engine engine;
  SceneObject& o = engine.createObject("cam");
  auto& e = o.addComponent<ImageEffect>("BrightnessContrast");
  EXPECT_EQ(e.getFloat("_Contrast"), 1);
  // Reading a default does not store it, so the parameter still counts as unset.
  EXPECT_FALSE(e.hasFloat("_Contrast"));
  EXPECT_EQ(e.getFloat("_Unknown"), 0);
  e.setFloat("_Contrast", 1.5f);
  EXPECT_EQ(e.getFloat("_Contrast"), 1.5f);

  // A shader added at run time brings its own defaults. After the switch, _Amount was never set on
  // the effect and reads 0.25 from here.
  registerImageEffectShader({"Tint", "uniform float _Amount;\nvoid main() { fragColor = texture(_MainTex, uv) * _Amount; }",
                             {{"_Amount", 0.25f}}});
  e.setShader("Tint");
  EXPECT_EQ(e.getFloat("_Amount"), 0.25f);
  ASSERT_NE(findImageEffectShader("Copy"), nullptr);
  EXPECT_EQ(findImageEffectShader("Missing"), nullptr);
}

// Immediate-mode GUI code runs headless between beginGui and the end of the frame.
class Panel : public Behaviour {
 public:
  int frames = 0;
  ImVec2 display;
  void onGUI() override {
    display = ImGui::GetIO().DisplaySize;
    ImGui::Begin("panel");
    ImGui::Text("frame %d", frames);
    ImGui::Button("ok");
    ImGui::End();
    ++frames;
  }
};

TEST(HeadlessGui, OnGuiMayCallImGui) {
  Engine engine;
  auto& rs = engine.addSystem<RenderSystem>(RenderOptions{true, 800, 600});
  ASSERT_NE(rs.gui(), nullptr);
  auto& panel = engine.createObject("ui").addComponent<Panel>();
  engine.runFrames(3);
  EXPECT_EQ(panel.frames, 3);
  EXPECT_EQ(panel.display.x, 800);
  EXPECT_EQ(panel.display.y, 600);
  // runFrames must leave the ImGui frame closed, or the next one could not begin.
  EXPECT_FALSE(rs.gui()->inFrame());
}

TEST(HeadlessRender, ScreenshotReportsThatThereIsNoWindow) {
  Engine engine;
  auto& rs = engine.addSystem<RenderSystem>(RenderOptions{false});
  LogCapture log;
  rs.requestScreenshot("/nonexistent/never.png");
  engine.runFrames(1);
  // A request that cannot be met still finishes: done with ok false, so a caller polling for done
  // does not wait forever.
  EXPECT_TRUE(rs.screenshotResult().done);
  EXPECT_FALSE(rs.screenshotResult().ok);
  EXPECT_TRUE(log.contains("headless"));
}

}  // namespace
}  // namespace eng

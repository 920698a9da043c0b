#pragma once
// The renderer's part of the frame. In the render phase it gathers the
// visible renderers (RenderQueue), then for every active camera in depth
// order draws those inside its frustum, calls onRenderImage of the behaviours on the camera's
// object and applies the camera's image effects. It owns the Dear ImGui
// context: beginGui starts the GUI frame; the frame is drawn over the scene
// and presented at endOfFrame, so ImGui calls are valid in onGUI, in any
// system's endGui and in beginGui of systems added after this one.
//
// Headless (no window), it does everything but touch the GPU: the queue,
// the counters, onRenderImage and the ImGui frame all run, so scenes and GUI
// logic are tested without a display.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderQueue.h"

namespace eng {

class Camera;
class GlRenderer;
class GuiContext;
class Window;

struct RenderOptions {
  bool gui = true;         // create the ImGui context
  int headlessWidth = 1280;  // render target size without a window
  int headlessHeight = 720;
};

struct ScreenshotResult {
  bool done = false;  // a capture was attempted
  bool ok = false;
  std::string path;
  std::string error;
};

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(RenderOptions options = {});
  // Draws into the window, which must outlive this system and whose GL
  // context must be current.
  explicit RenderSystem(Window& window, RenderOptions options = {});
  ~RenderSystem() override;

  void render() override;
  void beginGui() override;
  void endOfFrame() override;

  bool headless() const { return window_ == nullptr; }
  int targetWidth() const { return width_; }
  int targetHeight() const { return height_; }

  // One draw call per renderer instead of instancing and static batches
  // (for comparisons); the counters show the difference.
  void setDrawPerObject(bool on) { perObject_ = on; }
  bool drawPerObject() const { return perObject_; }

  // Counters of the last frame rendered.
  const FrameStats& stats() const { return stats_; }
  const RenderQueue& queue() const { return queue_; }
  void invalidateStaticBatches() { queue_.invalidateStatic(); }

  // Reads the window back at the end of the current frame (the GUI included)
  // and writes it as a PNG; the outcome is in screenshotResult() after that frame.
  void requestScreenshot(std::string path);
  const ScreenshotResult& screenshotResult() const { return screenshot_; }

  GuiContext* gui() const { return gui_.get(); }

 private:
  void renderCamera(Engine& engine, Camera& camera);

  Window* window_ = nullptr;
  RenderOptions options_;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<GuiContext> gui_;
  RenderQueue queue_;
  VisibleSet visible_;  // the camera being drawn; kept for its room
  FrameStats stats_;
  FrameStats current_;
  int width_ = 1;
  int height_ = 1;
  bool perObject_ = false;
  bool rendered_ = false;  // render() ran this frame; present at its end
  std::string screenshotPath_;
  ScreenshotResult screenshot_;
  std::uint64_t frames_ = 0;
};

}  // namespace eng

/*
 * Drives the drawing part of a frame. The render step collects the queue once, then culls, draws,
 * runs the image callbacks and applies the effects for each camera; the end of the frame closes
 * the GUI, takes a requested screenshot and presents. Counters build up in current_ and reach
 * stats_ only after the last camera, so readers don't see a half-counted frame. Without a GL
 * renderer the same path runs and the counts come from the visible set.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GuiContext.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace eng {

RenderSystem::RenderSystem(RenderOptions options) : options_(options) {
  // A size of 0 or less becomes 1, because renderCamera clamps against width_ - 1 and height_ - 1.
  width_ = std::max(1, options.headlessWidth);
  height_ = std::max(1, options.headlessHeight);
  if (options.gui) gui_ = std::make_unique<GuiContext>(width_, height_);
}

RenderSystem::RenderSystem(Window& window, RenderOptions options) : window_(&window), options_(options) {
  width_ = window.drawableWidth();
  height_ = window.drawableHeight();
  gl_ = std::make_unique<GlRenderer>();
  if (options.gui) gui_ = std::make_unique<GuiContext>(window);
}

RenderSystem::~RenderSystem() {
  // The reverse of the order in which the window constructor creates them.
  gui_.reset();
  gl_.reset();
}

void RenderSystem::render() {
  Engine& engine = this->engine();
  if (window_) {
    width_ = window_->drawableWidth();
    height_ = window_->drawableHeight();
  }
  current_ = {};
  queue_.collect(engine);
  if (gl_) gl_->prepare(queue_);

  std::vector<Camera*> cameras = Camera::allCameras(engine);
  // With no camera nothing else would clear the window, and it is still presented at the end of
  // the frame.
  if (cameras.empty() && gl_) gl_->clearWindow(width_, height_, {0, 0, 0, 1});
  for (Camera* c : cameras) renderCamera(engine, *c);

  stats_ = current_;
  rendered_ = true;
}

void RenderSystem::renderCamera(Engine& engine, Camera& camera) {
  camera.setTargetSize(width_, height_);
  // Effects and scripts on the camera's object, gathered before drawing; a
  // script may add or remove effects in onRenderImage, seen from the next frame.
  std::vector<ImageEffect*> effects;
  // Held as Refs because a callback may destroy any of these components; each is checked again
  // before use.
  std::vector<Ref<Behaviour>> scripts;
  std::vector<Ref<ImageEffect>> effectRefs;
  for (const auto& comp : camera.sceneObject().components()) {
    auto* b = dynamic_cast<Behaviour*>(comp.get());
    if (!b || b->destroyRequested() || !b->isActiveAndEnabled()) continue;
    scripts.emplace_back(b);
    // An effect is a behaviour too, so it also gets onRenderImage. One that passes through is left
    // out and does not by itself force offscreen drawing.
    if (auto* e = dynamic_cast<ImageEffect*>(b); e && !e->passesThrough()) {
      effects.push_back(e);
      effectRefs.emplace_back(e);
    }
  }

  CameraDraw draw;
  draw.view = camera.viewMatrix();
  draw.projection = camera.projectionMatrix();
  draw.position = camera.transform().position();
  // At a width of 1280, rect.x 0.5 starts at pixel 640; 1.0 would give 1280 and is held to 1279,
  // so at least one column remains for the width below.
  draw.x = std::clamp(static_cast<int>(camera.rect.x * static_cast<float>(width_)), 0, width_ - 1);
  draw.y = std::clamp(static_cast<int>(camera.rect.y * static_cast<float>(height_)), 0, height_ - 1);
  draw.width = std::clamp(camera.pixelWidth(), 1, width_ - draw.x);
  draw.height = std::clamp(camera.pixelHeight(), 1, height_ - draw.y);
  draw.clear = camera.clearFlags;
  draw.background = camera.backgroundColor;
  draw.offscreen = !effects.empty();
  // Projection times view gives the frustum in world space, where the queue keeps its boxes.
  queue_.cull(Frustum(draw.projection * draw.view), perObject_, visible_);
  // Summed over the cameras: a renderer out of sight of two cameras counts twice.
  current_.culled += visible_.culled;

  if (gl_) {
    LightDraw light;
    if (Light* l = Light::first(engine)) {
      light.present = true;
      light.direction = l->direction();
      light.color = l->color;
      light.intensity = l->intensity;
    }
    gl_->drawCamera(draw, RenderSettings::current(engine), light, queue_, visible_, perObject_, current_);
  } else {
    // The counts the GPU path would give.
    ++current_.cameras;
    if (perObject_) {
      current_.drawCalls += visible_.drawn;
    } else {
      // Three groups and two runs make five draw calls, however many renderers they hold.
      const int groups = static_cast<int>(visible_.groups.size());
      const int runs = static_cast<int>(visible_.staticRuns.size());
      current_.drawCalls += groups + runs;
      current_.instanceGroups += groups;
      current_.staticBatches += runs;
    }
    current_.instances += visible_.drawn;
  }

  RenderImageContext ctx{camera, draw.width, draw.height, effects};
  for (const Ref<Behaviour>& b : scripts)
    if (b && !b->destroyRequested() && b->isActiveAndEnabled()) b->onRenderImage(ctx);
  // A script may have disabled or destroyed an effect since.
  std::vector<ImageEffect*> live;
  for (const Ref<ImageEffect>& e : effectRefs)
    if (e && !e->destroyRequested() && e->isActiveAndEnabled()) live.push_back(e.get());
  // Decided before the scripts ran, so this happens even when no effect is left: the image was
  // drawn offscreen. That is why the headless count is at least one pass.
  if (draw.offscreen) {
    if (gl_)
      gl_->applyEffects(draw, live, current_);
    else
      current_.effectPasses += static_cast<int>(std::max<std::size_t>(live.size(), 1));
  }
}

void RenderSystem::beginGui() {
  if (!gui_) return;
  // Headless, there is no window to take the display size from.
  if (gui_->headless()) gui_->setDisplaySize(width_, height_);
  gui_->beginFrame(engine().time().unscaledDelta);
}

void RenderSystem::endOfFrame() {
  if (gl_) gl_->bindWindow(width_, height_);
  if (gui_) gui_->endFrame();
  // After the GUI is drawn, so it is in the picture, and before the swap, which leaves the back
  // buffer's content undefined.
  if (!screenshotPath_.empty()) {
    screenshot_ = {};
    screenshot_.done = true;
    screenshot_.path = screenshotPath_;
    if (!gl_) {
      screenshot_.error = "no window to read back (headless)";
    } else if (!rendered_) {
      screenshot_.error = "nothing was rendered this frame";
    } else {
      std::vector<unsigned char> rgb;
      gl_->readBackBuffer(width_, height_, rgb);
      screenshot_.error = writePng(screenshotPath_, width_, height_, rgb);
      screenshot_.ok = screenshot_.error.empty();
    }
    if (!screenshot_.ok) logLine("screenshot: " + screenshot_.error);
    // Cleared on failure as well, so each request is tried once.
    screenshotPath_.clear();
  }
  if (window_ && rendered_) window_->swapBuffers();
  rendered_ = false;
  // The counter moves only with a GL renderer; garbage is collected on every 600th frame.
  if (gl_ && ++frames_ % 600 == 0) gl_->collectGarbage();
}

// Only stores the path: a second request before the frame ends replaces the first, and an empty
// path asks for nothing.
void RenderSystem::requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

}  // namespace eng

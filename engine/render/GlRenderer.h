#pragma once
// Draws what a RenderQueue holds with OpenGL 3.3: instanced groups, static
// batches or one draw per object, lit by one directional light with ambient
// light and fog, and runs the image effects of a camera. Needs a current GL
// context for its whole life; RenderSystem owns one when it has a window.
#include <memory>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace eng {

class ImageEffect;
class RenderQueue;
struct FrameStats;
struct VisibleSet;

struct CameraDraw {
  Mat4 view;
  Mat4 projection;
  Vec3 position;
  int x = 0, y = 0, width = 1, height = 1;  // viewport in framebuffer pixels
  CameraClear clear = CameraClear::SolidColor;
  Color background;
  bool offscreen = false;  // draw into the effect target, for applyEffects
};

struct LightDraw {
  bool present = false;
  Vec3 direction{0, -1, 0};  // the way the light travels
  Color color;
  float intensity = 1;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Once per frame, before the cameras: uploads the static batches when
  // they changed.
  void prepare(const RenderQueue& queue);
  // Draws what the camera sees of the queue (RenderQueue::cull), uploading
  // the placements of its instances first.
  void drawCamera(const CameraDraw& camera, const Environment& env, const LightDraw& light, const RenderQueue& queue,
                  const VisibleSet& visible, bool perObject, FrameStats& stats);
  // Passes the offscreen image of the camera just drawn through the effects
  // into its viewport of the window.
  void applyEffects(const CameraDraw& camera, const std::vector<ImageEffect*>& effects, FrameStats& stats);
  // Binds the window's framebuffer over its whole size (for the GUI).
  void bindWindow(int width, int height);
  // Clears the whole window (frames without a camera).
  void clearWindow(int width, int height, Color color);
  // Reads the default framebuffer's back buffer as rows of RGB, top row first.
  void readBackBuffer(int width, int height, std::vector<unsigned char>& rgb);
  // Frees GPU copies of meshes nothing else refers to any more.
  void collectGarbage();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

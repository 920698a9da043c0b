#pragma once
// A camera renders the scene from its object's placement, looking along the
// object's forward (+z) with +y up. Perspective cameras have a vertical field
// of view; orthographic ones an orthographicSize that is half the visible
// height in world units. Cameras draw in ascending depth; each clears its
// viewport first as clearFlags asks. Screen points are in pixels from the
// bottom-left corner of the render target; viewport points run from 0 to 1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"
#include "engine/render/Registry.h"

namespace eng {

class Engine;

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// Viewport rectangle in fractions of the render target.
struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
 public:
  Camera() = default;
  ~Camera() override;

  float fieldOfView = 60;  // degrees, vertical
  bool orthographic = false;
  float orthographicSize = 5;  // half the visible height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;  // lower depths draw first
  ViewRect rect;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // Enabled, on an object active in the hierarchy, not destroyed.
  bool isActive() const;

  // Size in pixels of the target this camera renders to; the render system
  // sets it every frame (1280 x 720 until then).
  void setTargetSize(int width, int height);
  int targetWidth() const { return targetWidth_; }
  int targetHeight() const { return targetHeight_; }
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
  Mat4 projectionMatrix(float aspect) const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // x, y in [0, 1] across the viewport; z is the distance in front of the camera.
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  // x, y in pixels of the render target.
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;

  // The first active camera tagged "MainCamera" of the current engine, else
  // its first active camera, else nullptr.
  static Camera* main();
  static Camera* main(const Engine& engine);
  // The active cameras of an engine in drawing order (depth, then attach order).
  static std::vector<Camera*> allCameras(const Engine& engine);

 protected:
  void onAttach() override;

 private:
  bool enabled_ = true;
  int targetWidth_ = 1280;
  int targetHeight_ = 720;
  RegistrySlot slot_;
};

}  // namespace eng

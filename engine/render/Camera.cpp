/*
 * Converts points between world, viewport and screen space, and finds an engine's cameras. World
 * points pass through the view and projection matrices to viewport coordinates, 0 to 1 across the
 * camera's rect, then through the rect and target size to pixels. The result's z stays the
 * distance along the camera's forward axis, which is what lets the reverse path recover a world
 * point.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {
namespace {
Registry<Camera>& cameras() { return Registry<Camera>::instance(); }
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

Camera::~Camera() { cameras().remove(slot_); }

void Camera::onAttach() { cameras().add(this, slot_); }

bool Camera::isActive() const { return enabled_ && alive() && sceneObject().activeInHierarchy(); }

void Camera::setTargetSize(int width, int height) {
  targetWidth_ = std::max(1, width);
  targetHeight_ = std::max(1, height);
}

int Camera::pixelWidth() const {
  // The minimum of 1 keeps aspect from dividing by zero. A target 1920 wide with rect.width 0.5
  // gives 960.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(targetWidth_) * rect.width)));
}
int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(targetHeight_) * rect.height)));
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::viewMatrix() const { return Mat4::view(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix(float a) const {
  float n = std::max(1e-4f, nearClipPlane);
  // Keeps f - n above zero, since both projections divide by it: near 10 gives a far of at least
  // 10.01.
  float f = std::max(n * 1.001f, farClipPlane);
  if (orthographic) return Mat4::orthographic(std::max(1e-4f, orthographicSize), a, n, f);
  return Mat4::perspective(std::clamp(fieldOfView, 0.01f, 179.0f), a, n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 v = viewMatrix().transformPoint(world);  // camera looks along +z
  Mat4 p = projectionMatrix();
  float cx = p.at(0, 0) * v.x + p.at(0, 1) * v.y + p.at(0, 2) * v.z + p.at(0, 3);
  float cy = p.at(1, 0) * v.x + p.at(1, 1) * v.y + p.at(1, 2) * v.z + p.at(1, 3);
  float cw = p.at(3, 0) * v.x + p.at(3, 1) * v.y + p.at(3, 2) * v.z + p.at(3, 3);
  // In perspective cw is the view depth, so a point level with the camera would divide by zero.
  // Behind the camera cw is negative and x and y come out mirrored; the returned z tells the two
  // sides apart.
  if (std::abs(cw) < 1e-12f) cw = 1e-12f;
  return {(cx / cw + 1) * 0.5f, (cy / cw + 1) * 0.5f, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
  } else {
    // t is half the view height at distance 1. For 90 degrees it is 1, so with aspect 2 the
    // viewport point (1, 0.5, 10) becomes local (20, 0, 10).
    float t = std::tan(fieldOfView * 0.5f * kDegToRad);
    local = {nx * t * aspect() * vp.z, ny * t * vp.z, vp.z};
  }
  return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).transformPoint(local);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 vp = worldToViewportPoint(world);
  float w = static_cast<float>(targetWidth_), h = static_cast<float>(targetHeight_);
  return {(rect.x + vp.x * rect.width) * w, (rect.y + vp.y * rect.height) * h, vp.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  float w = static_cast<float>(targetWidth_), h = static_cast<float>(targetHeight_);
  float vx = (s.x / w - rect.x) / std::max(1e-6f, rect.width);
  float vy = (s.y / h - rect.y) / std::max(1e-6f, rect.height);
  return viewportToWorldPoint({vx, vy, s.z});
}

std::vector<Camera*> Camera::allCameras(const Engine& engine) {
  std::vector<Camera*> out;
  cameras().forEach([&](Camera& c) {
    if (&c.sceneObject().engine() == &engine && c.isActive()) out.push_back(&c);
  });
  // Lower depth comes first; the stable sort keeps cameras of equal depth in registry order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main(const Engine& engine) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  cameras().forEach([&](Camera& c) {
    // Once a tagged camera is found the remaining visits do nothing, so the first active tagged
    // one wins.
    if (tagged || &c.sceneObject().engine() != &engine || !c.isActive()) return;
    if (!first) first = &c;
    if (c.sceneObject().compareTag("MainCamera")) tagged = &c;
  });
  return tagged ? tagged : first;
}

Camera* Camera::main() {
  Engine* e = Engine::currentOrNull();
  return e ? main(*e) : nullptr;
}

}  // namespace eng

#include "play/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

void OrbitCamera::frame(eng::Vec3 centre, float radius) {
  target = centre;
  // Near the distance at which a sphere of that radius fits the narrower of
  // the two view angles (a little nearer: a flat level seen from above fills
  // less than its sphere); a flat view shows twice the radius in height.
  float fit = radius * 2.2f;
  if (auto* cam = sceneObject().getComponent<eng::Camera>(); cam && !flat) {
    const float halfY = cam->fieldOfView * 0.5f * 3.14159265f / 180.0f;
    const float halfX = std::atan(std::tan(halfY) * std::max(cam->aspect(), 0.1f));
    fit = radius / std::sin(std::min(halfX, halfY)) * 0.95f;
  }
  distance = std::clamp(fit, minDistance, maxDistance);
  apply();
}

void OrbitCamera::apply() {
  pitch = std::clamp(pitch, 5.0f, 89.0f);
  distance = std::clamp(distance, minDistance, maxDistance);
  auto* cam = sceneObject().getComponent<eng::Camera>();
  if (flat) {
    // Straight on to the x-y plane; the visible half height follows the zoom.
    transform().setPosition({target.x, target.y, target.z - 500.0f});
    transform().setRotation(eng::Quat::identity());
    if (cam) {
      cam->orthographic = true;
      cam->orthographicSize = distance * 0.5f;
      cam->farClipPlane = 2000;
    }
    return;
  }
  if (cam) {
    cam->orthographic = false;
    cam->farClipPlane = std::max(1000.0f, distance * 4);
  }
  const eng::Quat rot = eng::Quat::euler(pitch, yaw, 0);
  transform().setRotation(rot);
  transform().setPosition(target - rot * eng::Vec3::forward() * distance);
}

void OrbitCamera::lateUpdate() {
  auto* input = eng::engine().system<eng::InputSystem>();
  if (!input) return;
  const float dt = eng::time().unscaledDelta;
  const eng::Vec2 mouse = input->mousePosition();
  const bool overPanel = mouse.x >= ignoreX && mouse.x <= ignoreX + ignoreW && mouse.y >= ignoreY &&
                         mouse.y <= ignoreY + ignoreH;
  for (int b = 0; b < 3; ++b)
    if (input->mouseButtonDown(b)) dragging_ = !overPanel;
  if (!input->mouseButton(0) && !input->mouseButton(1) && !input->mouseButton(2)) dragging_ = false;

  const eng::Vec2 d = input->mouseDelta();
  // Pan in the view plane, scaled with the distance so it feels the same at any zoom.
  const float panPerPixel = distance * 0.0015f;
  const eng::Quat rot = flat ? eng::Quat::identity() : eng::Quat::euler(0, yaw, 0);
  auto pan = [&](float right, float forward) {
    if (flat)
      target += eng::Vec3(right, forward, 0);
    else
      target += rot * eng::Vec3(right, 0, forward);
  };
  if (dragging_) {
    if (input->mouseButton(0) && !flat) {
      yaw += d.x * turnDegreesPerPixel;
      pitch -= d.y * turnDegreesPerPixel;
    } else if (input->mouseButton(0) || input->mouseButton(1) || input->mouseButton(2)) {
      pan(-d.x * panPerPixel, -d.y * panPerPixel);
    }
  }
  if (!overPanel && input->mouseWheel() != 0) distance *= std::pow(0.88f, input->mouseWheel());

  // Keys typed into a text field are not camera moves.
  auto* ui = eng::engine().system<eng::UiSystem>();
  if (ui && ui->gui().hasKeyboardFocus()) {
    apply();
    return;
  }
  using eng::Key;
  if (!flat) {
    if (input->key(Key::Left)) yaw -= keyTurnDegreesPerSecond * dt;
    if (input->key(Key::Right)) yaw += keyTurnDegreesPerSecond * dt;
    if (input->key(Key::Up)) pitch += keyTurnDegreesPerSecond * dt;
    if (input->key(Key::Down)) pitch -= keyTurnDegreesPerSecond * dt;
  }
  const float step = distance * dt;
  if (input->key(Key::W)) pan(0, step);
  if (input->key(Key::S)) pan(0, -step);
  if (input->key(Key::A)) pan(-step, 0);
  if (input->key(Key::D)) pan(step, 0);
  if (input->key(Key::Q)) distance *= 1.0f + dt;
  if (input->key(Key::E)) distance /= 1.0f + dt;
  apply();
}

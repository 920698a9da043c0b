/*
 * Each frame it turns directions in the world into stick values. An enemy takes priority over a
 * coin, and with neither the sticks are held at zero. The axes stay under its control until
 * release(), which runs on disable, when the player is down, or when the input system or main
 * camera is missing.
 */
#include "progress/ArenaAutopilot.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "play/PlayerVitals.h"

namespace {

constexpr const char* kAxes[] = {"Mouse X", "Mouse Y", "Horizontal", "Vertical"};

// The nearest active object of the tag, and its distance on the ground.
eng::SceneObject* nearest(const char* tag, eng::Vec3 from, float* distance) {
  // Stays null when no object has the tag, which the callers test for. On equal distances the
  // first one found is kept.
  eng::SceneObject* best = nullptr;
  *distance = std::numeric_limits<float>::max();
  for (eng::SceneObject* o : eng::engine().findObjectsWithTag(tag)) {
    eng::Vec3 d = o->transform().position() - from;
    d.y = 0;
    if (d.length() < *distance) *distance = d.length(), best = o;
  }
  return best;
}

}  // namespace

void ArenaAutopilot::update() {
  auto* input = eng::engine().system<eng::InputSystem>();
  eng::Camera* cam = eng::Camera::main();
  const PlayerVitals* vitals = sceneObject().getComponent<PlayerVitals>();
  if (!input || !cam || (vitals && vitals->down())) return release();

  // Stick values along the camera's view on the ground, as the shooter reads them.
  const eng::Transform& view = cam->transform();
  eng::Vec3 forward = view.forward();
  // Flattened and then normalised, so a camera that looks down at a slant still gives a
  // full-length forward; its tilt would otherwise weaken that axis.
  forward.y = 0;
  forward = forward.normalized();
  const eng::Vec3 right = view.right();
  const eng::Vec3 at = transform().position();
  auto towards = [&](const eng::SceneObject& o) {
    eng::Vec3 d = o.transform().position() - at;
    d.y = 0;
    return d.normalized();
  };
  eng::VirtualInput& sticks = input->virtualInput();
  auto set = [&](const char* axis, float v) { sticks.setAxis(axis, v); };
  // Set before the first axis is written, so that release() knows there is something to let go.
  holding_ = true;

  float enemyDistance = 0, coinDistance = 0;
  if (eng::SceneObject* enemy = nearest("Enemy1", at, &enemyDistance)) {
    // A unit vector on the ground, whose dot products with right and forward are the two stick
    // values: an enemy straight ahead of the view gives Mouse X 0 and Mouse Y 1.
    const eng::Vec3 d = towards(*enemy);
    set("Mouse X", eng::dot(d, right));
    set("Mouse Y", eng::dot(d, forward));
    // With the default of 4, an enemy straight ahead at distance 3 gives Vertical -1, a step
    // straight back; at 4 or more both movement axes are 0 and the player stands and aims.
    const float back = enemyDistance < backAwayDistance ? -1.0f : 0.0f;
    set("Horizontal", back * eng::dot(d, right));
    set("Vertical", back * eng::dot(d, forward));
    return;
  }
  set("Mouse X", 0);
  set("Mouse Y", 0);
  // Reached only with no enemy about, with the aim axes already centred, so the player walks
  // without aiming.
  if (eng::SceneObject* coin = nearest("coin", at, &coinDistance)) {
    const eng::Vec3 d = towards(*coin);
    set("Horizontal", eng::dot(d, right));
    set("Vertical", eng::dot(d, forward));
    return;
  }
  set("Horizontal", 0);
  set("Vertical", 0);
}

void ArenaAutopilot::onDisable() { release(); }

void ArenaAutopilot::release() {
  // update() calls this every frame while the player is down; the flag makes the axes be released
  // once, not over and over.
  if (!holding_) return;
  holding_ = false;
  if (auto* input = eng::engine().system<eng::InputSystem>())
    for (const char* axis : kAxes) input->virtualInput().releaseAxis(axis);
}

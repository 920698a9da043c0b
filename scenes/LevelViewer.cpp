/*
 * Drives a level manager from an on-screen panel: a request copies seed, layout and theme to the
 * manager and starts its generation task. The manager answers through two listeners added in
 * start. The first updates the status line; the second reports the figures, builds the navigation
 * mesh and frames the camera. busy() keeps a second generation from starting while one runs. The
 * drawn mesh and the dropped balls are children of the level manager's object, and the mesh view
 * is made anew for each level.
 */
#include "scenes/LevelViewer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Gui.h"
#include "generation/LevelManager.h"
#include "play/OrbitCamera.h"
#include "scenes/LevelNavigation.h"

namespace {
// The panel, in screen pixels from the top-left corner.
constexpr float kPanelX = 10, kPanelY = 10, kPanelW = 330, kPanelH = 164;
// The mesh is drawn this far over the floors (towards the camera in 2D).
constexpr float kNavLift = 0.08f;
constexpr float kBallRadius = 0.6f;
constexpr float kBallDrop = 8;  // above the entrance

// The whole text has to be the number: "12a" stops short of the end and fails, as do an empty text
// and a leading space or plus sign. Parsing into 64 bits lets 2147483648 be read and then refused
// by the range test. `out` is written only on success.
bool parseSeed(const std::string& text, std::int32_t& out) {
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < -2147483648LL || v > 2147483647LL) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}
}  // namespace

void LevelViewer::start() {
  seedText_ = std::to_string(seed);
  // The flag keeps a repeated start from adding the listeners twice, which would handle each
  // completion twice.
  if (LevelManager* lm = levelManager.get(); lm && !subscribed_) {
    subscribed_ = true;
    // The level manager may outlive the viewer: a listener reaches the
    // viewer through a reference that reads as null once it is destroyed.
    eng::Ref<LevelViewer> self(this);
    lm->onLevelLayoutComplete.addListener([self] {
      if (self) self->onLayoutComplete();
    });
    lm->onLevelGenerationComplete.addListener([self] {
      if (self) self->onGenerationComplete();
    });
  }
  // Comes after the subscription, so the listeners are in place before the first generation can
  // complete.
  Regenerate();
}

void LevelViewer::update() {
  auto* input = eng::engine().system<eng::InputSystem>();
  if (input && input->keyDown(eng::Key::N)) ToggleNavMesh();
}

eng::NavMeshSurface* LevelViewer::navMesh() const { return surface_.get(); }

void LevelViewer::ToggleNavMesh() {
  // The choice is kept even when there is no mesh to show yet; onGenerationComplete looks at it
  // once a level is done.
  showNavMesh_ = !showNavMesh_;
  if (showNavMesh_)
    showNavMeshView();
  else if (eng::SceneObject* v = navView_.get())
    v->setActive(false);
}

// The mesh's triangles as one drawn object under the level (it goes with it).
void LevelViewer::showNavMeshView() {
  eng::NavMeshSurface* surface = surface_.get();
  LevelManager* lm = levelManager.get();
  if (!surface || !lm) return;
  // The view is built once per level; later toggles only switch the object on and off.
  if (eng::SceneObject* v = navView_.get()) {
    v->setActive(true);
    return;
  }
  std::vector<eng::Vec3> points;
  std::vector<std::uint32_t> indices;
  surface->meshTriangles(points, indices);
  // The normal also gives the direction of the lift: -z in 2D, +y in 3D.
  const eng::Vec3 up = is2D ? eng::Vec3{0, 0, -1} : eng::Vec3{0, 1, 0};
  std::vector<eng::Vertex> vertices;
  vertices.reserve(points.size());
  for (eng::Vec3 p : points) vertices.push_back({p + up * kNavLift, up});
  static const eng::MaterialHandle tint =
      eng::Material::create({0.10f, 0.75f, 0.95f, 1}, {0.05f, 0.35f, 0.45f, 1}, "NavMesh View");
  eng::SceneObject& view = eng::createObject("NavMesh View", &lm->transform());
  view.addComponent<eng::MeshRenderer>(eng::Mesh::create("NavMesh View", std::move(vertices), std::move(indices)), tint);
  navView_ = &view;
}

eng::SceneObject* LevelViewer::DropBall() {
  LevelManager* lm = levelManager.get();
  eng::SceneObject* entrance = eng::findWithTag("Respawn");
  // Nothing is dropped during a generation, nor in a level without a "Respawn" object, where there
  // is no entrance to start from.
  if (!lm || !entrance || busy()) return nullptr;
  static const eng::MaterialHandle red = eng::Material::create({0.85f, 0.15f, 0.12f, 1}, {0.2f, 0.02f, 0.02f, 1}, "Ball");
  eng::SceneObject& ball = eng::createPrimitive(eng::engine(), eng::PrimitiveType::Sphere, red, "Ball", &lm->transform());
  // Scale works as a diameter: a radius of 0.6 gives 1.2.
  ball.transform().setLocalScale(eng::Vec3::one() * (2 * kBallRadius));
  // Off it goes in a random direction, a little off the centre so that it
  // does not sit on the spawn marker.
  const eng::Vec2 dir = eng::random().insideUnitCircle();
  const eng::Vec3 at = entrance->transform().position();
  if (is2D) {
    // The random offset is at most one unit long, and -1 in z puts the ball on the side the mesh
    // view is lifted to.
    ball.transform().setPosition(at + eng::Vec3{dir.x, dir.y, -1});
    ball.addComponent<eng::BoxCollider2D>().size = {1, 1};
    auto& body = ball.addComponent<eng::Rigidbody2D>();
    // A 2D level is laid out in the xy plane, so gravity along y would pull the ball across the
    // floor plan. With it off, drag alone slows the ball between contacts.
    body.setGravityScale(0);
    body.setDrag(0.3f);
    // The direction is not normalized, so the speed varies with its length, up to 20 here and up
    // to 6 in 3D.
    body.setVelocity(eng::Vec2{dir.x, dir.y} * 20.0f);
  } else {
    ball.transform().setPosition(at + eng::Vec3{dir.x, kBallDrop, dir.y});
    ball.addComponent<eng::SphereCollider>(eng::Vec3{}, 0.5f);
    ball.addComponent<eng::Rigidbody>().setVelocity(eng::Vec3{dir.x, 0, dir.y} * 6.0f);
  }
  return &ball;
}

// A missing manager counts as not busy, which lets Regenerate go on to report it.
bool LevelViewer::busy() const {
  const LevelManager* lm = levelManager.get();
  return lm && lm->generationRunning();
}

// Returns true only when a generation was started. A refusal because one is running leaves the
// status line and the manager's settings alone.
bool LevelViewer::Regenerate() {
  LevelManager* lm = levelManager.get();
  if (!lm) {
    status_ = "No level manager in the scene";
    return false;
  }
  if (busy()) return false;
  // The manager gets its settings before the task is created, so the generation works from this
  // request.
  lm->is2D = is2D;
  lm->levelTheme = is2D ? theme2D : theme3D;
  lm->seed = seed;
  started_ = std::chrono::steady_clock::now();
  status_ = "Generating the layout of seed " + std::to_string(seed) + " ...";
  if (orbit) orbit->flat = is2D;
  lm->startTask(lm->GenerateLevel());
  return true;
}

void LevelViewer::SwitchLayout() {
  // Tested before the flip: Regenerate would refuse while busy, and is2D would then disagree with
  // the level being built.
  if (busy()) return;
  is2D = !is2D;
  Regenerate();
}

void LevelViewer::onLayoutComplete() {
  const LevelManager* lm = levelManager.get();
  status_ = "Dressing a " + std::to_string(lm->xSize) + " x " + std::to_string(lm->ySize) + " level ...";
  if (!lm->levelTheme) status_ = "Layout ready; no theme to dress it with";
}

void LevelViewer::onGenerationComplete() {
  LevelManager* lm = levelManager.get();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
  char line[200];
  // The manager's seed can differ from the requested one, and the line then names both. The
  // temporary string behind c_str() lives until the call ends, and snprintf cuts the line to fit
  // the buffer.
  std::snprintf(line, sizeof line, "Seed %d%s: %d x %d cells, %d objects, %d attempt%s, %.0f ms", seed,
                lm->seed != seed ? (" (built from " + std::to_string(lm->seed) + ")").c_str() : "", lm->xSize,
                lm->ySize, lm->transform().childCount(), lm->attemptsUsed(), lm->attemptsUsed() == 1 ? "" : "s", ms);
  status_ = line;
  // The navigation mesh, as the run scene builds it; its plate is not drawn.
  navView_.reset();
  // May be null when no mesh could be built; the level stays, and the plate and the mesh view are
  // skipped.
  eng::NavMeshSurface* surface = buildLevelNavMesh(*lm);
  surface_ = surface;
  if (surface)
    if (auto* plate = surface->sceneObject().getComponentInChildren<eng::MeshRenderer>()) plate->setEnabled(false);
  // With navView_ reset above, this draws the new mesh instead of waking the view of the previous
  // level.
  if (showNavMesh_) showNavMeshView();
  if (OrbitCamera* cam = orbit.get()) {
    // Tiles sit at index times tile size, so 20 cells of size 2 span 38 from first to last, with
    // the middle at 19.
    const float w = lm->tileSizeX * static_cast<float>(lm->xSize - 1);
    const float h = lm->tileSizeY * static_cast<float>(lm->ySize - 1);
    const eng::Vec3 origin = lm->transform().position();
    const eng::Vec3 centre = is2D ? origin + eng::Vec3(w / 2, -h / 2, 0) : origin + eng::Vec3(w / 2, 0, h / 2);
    cam->flat = is2D;
    // The extent is half the longer side in 2D and half the diagonal in 3D: a span of 30 by 40
    // gives 20 or 25.
    cam->frame(centre, is2D ? std::max(w, h) * 0.5f : 0.5f * std::sqrt(w * w + h * h));
  }
}

void LevelViewer::onGUI() {
  using eng::Rect;
  eng::gui::box(Rect(kPanelX, kPanelY, kPanelW, kPanelH));
  eng::gui::label(Rect(kPanelX + 10, kPanelY + 8, 50, 22), "Seed");
  eng::gui::textField(Rect(kPanelX + 60, kPanelY + 6, 150, 24), seedText_, 11);
  const bool running = busy();
  if (eng::gui::button(Rect(kPanelX + 220, kPanelY + 6, 100, 24), running ? "Building..." : "Regenerate")) {
    std::int32_t s = 0;
    if (!parseSeed(seedText_, s)) {
      // A refused text leaves the seed and the current level as they are; only the status changes.
      status_ = "The seed must be a whole number from -2147483648 to 2147483647";
    } else {
      seed = s;
      Regenerate();
    }
  }
  if (eng::gui::button(Rect(kPanelX + 10, kPanelY + 38, 150, 24), is2D ? "Layout: 2D (flat)" : "Layout: 3D"))
    SwitchLayout();
  if (eng::gui::button(Rect(kPanelX + 170, kPanelY + 38, 150, 24), "Next seed")) {
    // Checked before the seed moves on, so a press during a generation changes neither the number
    // nor the text field.
    if (!running) {
      // The highest seed wraps to the lowest, since adding 1 to it would overflow, which is
      // undefined for signed integers. The lowest is written as a subtraction because 2147483648
      // does not fit an int literal.
      seed = seed == 2147483647 ? -2147483647 - 1 : seed + 1;
      seedText_ = std::to_string(seed);
      Regenerate();
    }
  }
  if (eng::gui::button(Rect(kPanelX + 10, kPanelY + 70, 150, 24), showNavMesh_ ? "Nav mesh (N): shown" : "Nav mesh (N): hidden"))
    ToggleNavMesh();
  if (eng::gui::button(Rect(kPanelX + 170, kPanelY + 70, 150, 24), "Drop a ball")) DropBall();
  eng::gui::label(Rect(kPanelX + 10, kPanelY + 102, kPanelW - 20, 56), status_);
  // Drags that start on the panel are not camera moves. The camera works in
  // pixels from the bottom-left corner, the panel from the top-left one.
  OrbitCamera* cam = orbit.get();
  auto* input = eng::engine().system<eng::InputSystem>();
  if (cam && input) {
    cam->ignoreX = kPanelX;
    // On a screen 1080 pixels high the panel's lower edge is 1080 - (10 + 164) = 906 pixels from
    // the bottom. Setting it on each pass follows a resized window.
    cam->ignoreY = input->screenSize().y - (kPanelY + kPanelH);
    cam->ignoreW = kPanelW;
    cam->ignoreH = kPanelH;
  }
}

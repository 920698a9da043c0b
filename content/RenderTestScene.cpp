/*
 * Fills an engine with a repeatable yard for looking at the renderer: light and fog, a camera, a
 * floor, a few shared materials, and then a loop that places the requested number of objects. The
 * loop takes its positions, sizes and colours from one seeded generator, so the number and order
 * of the draws are part of the layout. Static walls and pillars come first in the loop, then
 * balls, crates and capsules, which can each be given a behaviour that moves them from where they
 * were placed. Another behaviour, on the camera object, draws the counters.
 */
#include "content/RenderTestScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <imgui.h>

#include "content/SceneLight.h"
#include "engine/core/Engine.h"
#include "engine/render/BrightnessContrastEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace content {
namespace {

// Placement draws come from a private generator so that building this scene
// never disturbs the engine's global random sequence.
class Lcg {
 public:
  // The multiplication wraps in unsigned arithmetic, which is well defined, and the added 1 starts
  // seed 0 from state 1.
  explicit Lcg(unsigned seed) : s_(seed * 2654435761u + 1) {}
  float next() {  // [0, 1)
    s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 24 bits are used because the low bits of a generator modulo 2^64 repeat after short
    // periods. A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and
    // never rounds up to 1.
    return static_cast<float>((s_ >> 40) & 0xFFFFFF) / 16777216.0f;
  }
  float range(float a, float b) { return a + (b - a) * next(); }

 private:
  std::uint64_t s_;
};

// Turns about the vertical axis and bobs up and down.
class Bob : public eng::Behaviour {
 public:
  Bob(float phase, float speed) : phase_(phase), speed_(speed) {}
  // The rest position is read once, so the object must already stand in its place when this runs.
  void start() override { base_ = transform().localPosition(); }
  void update() override {
    t_ += eng::deltaTime();
    // Starting again from the rest position each time keeps the height from drifting, whatever the
    // frame rate.
    eng::Vec3 p = base_;
    p.y += 0.35f * std::sin(t_ * speed_ + phase_);
    transform().setLocalPosition(p);
    // Scaled by the frame time, so speeds of 0.6 to 1.6 turn the object by 24 to 64 a second.
    transform().rotate({0, 40 * speed_ * eng::deltaTime(), 0});
  }

 private:
  float phase_, speed_, t_ = 0;
  eng::Vec3 base_;
};

// A small panel with the renderer's counters of the last frame.
class StatsOverlay : public eng::Behaviour {
 public:
  void onGUI() override {
    auto* rs = eng::engine().system<eng::RenderSystem>();
    // Without a render system there are no counters, and the panel is left out.
    if (!rs) return;
    const eng::FrameStats& s = rs->stats();
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin("RenderTest", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
    ImGui::Text("RenderTest  %.1f ms", eng::time().unscaledDelta * 1000.0f);
    ImGui::Text("draw calls %d  instances %d", s.drawCalls, s.instances);
    ImGui::Text("objects %zu", eng::engine().objectCount());
    ImGui::End();
  }
};

}  // namespace

void buildRenderTestScene(eng::Engine& engine, const RenderTestOptions& o) {
  const eng::Color sky{0.64f, 0.72f, 0.82f, 1};

  addSceneLight(engine, {.sky = sky, .ambient = {0.42f, 0.45f, 0.52f, 1}, .sun = {1, 0.95f, 0.85f, 1},
                         .sunIntensity = 1.0f, .sunEuler = {50, -35, 0}, .fogStart = 18, .fogEnd = 95});

  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition({0, 13, -30});
  camObj.transform().setEulerAngles({24, 0, 0});
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.fieldOfView = 60;
  // Well beyond the fog's end at 95, so objects are fully fogged before the far plane cuts them
  // off.
  cam.farClipPlane = 200;
  // The same colour as the fog, so that distant objects fade into the background.
  cam.backgroundColor = sky;
  camObj.addComponent<eng::BrightnessContrastEffect>(1.04f, 1.12f);
  if (o.overlay) camObj.addComponent<StatsOverlay>();

  auto& floor = eng::createPrimitive(engine, eng::PrimitiveType::Plane,
                                     eng::Material::create({0.56f, 0.58f, 0.52f, 1}, {0, 0, 0, 1}, "Floor"), "Floor");
  floor.transform().setLocalScale({10, 1, 10});
  floor.setStatic(true);

  const eng::Color colours[5] = {
      {0.82f, 0.28f, 0.22f, 1}, {0.24f, 0.45f, 0.82f, 1}, {0.93f, 0.77f, 0.26f, 1},
      {0.32f, 0.66f, 0.36f, 1}, {0.86f, 0.86f, 0.83f, 1},
  };
  eng::MaterialHandle materials[5];
  // Made once and shared by handle, so the number of materials does not grow with the number of
  // objects.
  for (int i = 0; i < 5; ++i) materials[i] = eng::Material::create(colours[i]);
  auto lamp = eng::Material::create({1, 0.6f, 0.25f, 1}, {0.9f, 0.45f, 0.12f, 1}, "Lamp");

  using eng::PrimitiveType;
  // The coarse meshes replace only the round shapes; boxes are made by createPrimitive either way.
  const eng::MeshHandle sphere = o.lowPoly ? eng::makeSphere(8, 6) : eng::primitiveMesh(PrimitiveType::Sphere);
  const eng::MeshHandle capsule = o.lowPoly ? eng::makeCapsule(8, 6) : eng::primitiveMesh(PrimitiveType::Capsule);
  const eng::MeshHandle cylinder = o.lowPoly ? eng::makeCylinder(8) : eng::primitiveMesh(PrimitiveType::Cylinder);
  auto make = [&](const eng::MeshHandle& mesh, const eng::MaterialHandle& mat, const char* name) -> eng::SceneObject& {
    eng::SceneObject& obj = engine.createObject(name);
    obj.addComponent<eng::MeshRenderer>(mesh, mat);
    return obj;
  };

  // One generator serves the whole loop: adding, removing or reordering a draw moves the objects
  // that follow, even with the same seed.
  Lcg rnd(o.seed);
  const int count = std::max(0, o.objects);
  // The clamp keeps the result between none and all of the objects. With 360 objects and a share
  // of 0.5, 180 are static; 5 objects at 0.5 round up to 3.
  const int statics = static_cast<int>(std::lround(static_cast<float>(count) * std::clamp(o.staticShare, 0.0f, 1.0f)));
  // Spread over a square that grows with the count, about 9 square units each.
  const float half = std::max(20.0f, std::sqrt(static_cast<float>(count) * 9.0f) * 0.5f);
  for (int i = 0; i < count; ++i) {
    const bool isStatic = i < statics;
    const float x = rnd.range(-half, half);
    // The depth is still 2 * half, but shifted by 0.4 * half away from the camera at z = -30.
    const float z = rnd.range(-half * 0.6f, half * 1.4f);
    // A draw of 0.5 gives 2.5 and so index 2; the modulo holds the index within the five
    // materials.
    const auto& mat = materials[static_cast<int>(rnd.next() * 5) % 5];
    if (isStatic) {
      // Walls and pillars: boxes and cylinders standing on the floor.
      if (rnd.next() < 0.6f) {
        auto& box = eng::createPrimitive(engine, eng::PrimitiveType::Box, mat, "Wall");
        const float h = rnd.range(0.8f, 3.5f);
        const bool alongX = rnd.next() < 0.5f;
        const float len = rnd.range(1.5f, 5.0f);
        box.transform().setLocalScale(alongX ? eng::Vec3{len, h, 0.6f} : eng::Vec3{0.6f, h, len});
        // Centred at half its height, so the box's base is at y = 0.
        box.transform().setPosition({x, h * 0.5f, z});
        box.setStatic(true);
      } else {
        auto& pillar = make(cylinder, mat, "Pillar");
        const float h = rnd.range(1.0f, 4.0f);
        // A scale and a centre height of h * 0.5 both fit a cylinder two units tall: for h = 3 it
        // is scaled by 1.5 and reaches from 0 to 3.
        pillar.transform().setLocalScale({0.8f, h * 0.5f, 0.8f});
        pillar.transform().setPosition({x, h * 0.5f, z});
        pillar.setStatic(true);
      }
      continue;
    }
    const float kind = rnd.next();
    // Drawn for each dynamic object, though only a ball uses it. About 0.4 * 0.04 = 1.6 percent
    // become lamps, some 3 of 180.
    const bool isLamp = rnd.next() < 0.04f;
    eng::SceneObject* obj;
    const float s = rnd.range(0.7f, 1.6f);
    // The thresholds give about 40 percent balls, 35 percent crates and 25 percent capsules.
    if (kind < 0.4f) {
      obj = &make(sphere, isLamp ? lamp : mat, "Ball");
      obj->transform().setLocalScale({s, s, s});
      obj->transform().setPosition({x, s * 0.5f + 0.3f, z});
    } else if (kind < 0.75f) {
      obj = &eng::createPrimitive(engine, eng::PrimitiveType::Box, mat, "Crate");
      obj->transform().setLocalScale({s, s, s});
      obj->transform().setPosition({x, s * 0.5f + 0.3f, z});
      obj->transform().setEulerAngles({0, rnd.range(0, 90), 0});
    } else {
      obj = &make(capsule, mat, "Capsule");
      obj->transform().setLocalScale({s * 0.7f, s * 0.7f, s * 0.7f});
      obj->transform().setPosition({x, s * 0.7f + 0.3f, z});
    }
    // Added after the position is set, because the behaviour takes that as its rest position.
    // These draws come from the same generator, so switching the movement off also changes where
    // later objects land.
    if (o.moving) obj->addComponent<Bob>(rnd.range(0, 6.28f), rnd.range(0.6f, 1.6f));
  }
}

}  // namespace content

#include "content/DressedLevelScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameScenes.h"
#include "content/GameTheme.h"
#include "content/SceneLight.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

namespace content {
namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;

// Starts the level when the scene starts and, once it is dressed, puts the
// camera where it shows the level (or the entrance) whole.
class DressedLevelFraming : public eng::Behaviour {
 public:
  eng::Ref<LevelManager> manager;
  eng::Ref<eng::Camera> camera;
  int seed = 1;
  bool closeUp = false;

  void start() override {
    if (!manager) return;
    eng::Ref<DressedLevelFraming> self(this);
    // Subscribe before SetupLevel, so the completion event cannot fire unheard. The captured Ref
    // is tested because the event may arrive after this behaviour is gone.
    manager->onLevelGenerationComplete.addListener([self] {
      if (self) self->frameLevel();
    });
    manager->seed = seed;
    manager->SetupLevel();
  }

 private:
  void frameLevel() {
    if (!camera || !manager) return;
    const LevelManager& lm = *manager;
    const float w = static_cast<float>(lm.xSize) * lm.tileSizeX, d = static_cast<float>(lm.ySize) * lm.tileSizeY;
    eng::Transform& cam = camera->transform();
    const float halfFov = camera->fieldOfView * 0.5f * kDegToRad;
    if (lm.is2D) {
      // Straight on at the x-y plane, from -z.
      const eng::Vec3 centre{w * 0.5f - lm.tileSizeX * 0.5f, -d * 0.5f + lm.tileSizeY * 0.5f, 0};
      // Half the height over tan(halfFov) would fit exactly; 0.55 instead of 0.5 leaves a margin.
      // Dividing the width by the aspect turns it into the height it needs.
      const float dist = 0.55f * std::max(d, w / camera->aspect()) / std::tan(halfFov);
      cam.setPosition(centre + eng::Vec3{0, 0, -dist});
      cam.setEulerAngles({0, 0, 0});
      return;
    }
    eng::Vec3 target{w * 0.5f - lm.tileSizeX * 0.5f, 0, d * 0.5f - lm.tileSizeY * 0.5f};
    // Far enough back that the level's depth, foreshortened by the pitch, and
    // its width fill the view.
    float pitch = 58;
    const float seenDepth = d * std::sin(pitch * kDegToRad) + 8;
    float dist = 0.56f * std::max(seenDepth, w / camera->aspect()) / std::tan(halfFov);
    // The near half of the level looks larger: aim a little short of the middle.
    target.z -= d * 0.08f;
    // Without a "Respawn" object the target stays near the level's middle, but the close pitch and
    // distance still apply.
    if (closeUp) {
      if (eng::SceneObject* respawn = eng::findWithTag("Respawn")) target = respawn->transform().position();
      pitch = 42;
      dist = 70;
    }
    const float p = pitch * kDegToRad;
    // The offset is a unit vector at the pitch angle, so the view line passes through the target.
    // At pitch 42 and distance 70 the camera sits about 47 up and 52 back.
    cam.setPosition(target + eng::Vec3{0, std::sin(p), -std::cos(p)} * dist);
    cam.setEulerAngles({pitch, 0, 0});
  }
};

}  // namespace

DressedLevelOptions dressedLevelOptions(const GameOptions& options, bool closeUp) {
  DressedLevelOptions o;
  // An explicit seed of 0 counts as given; otherwise the default of DressedLevelOptions stands.
  if (options.seedGiven) o.seed = options.seed;
  if (options.theme) o.theme = options.theme;
  o.closeUp = closeUp;
  return o;
}

void buildDressedLevelScene(eng::Engine& engine, const DressedLevelOptions& options) {
  const eng::Color sky{0.52f, 0.58f, 0.66f, 1};
  addSceneLight(engine, {.sky = sky, .ambient = {0.50f, 0.52f, 0.58f, 1}, .sun = {1, 0.96f, 0.88f, 1},
                         .sunIntensity = 0.95f, .sunEuler = {52, -35, 0}, .fogStart = 900, .fogEnd = 3000});

  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.fieldOfView = 45;
  cam.nearClipPlane = 1;
  cam.farClipPlane = 5000;
  cam.backgroundColor = sky;

  auto& levelObj = engine.createObject("LevelManager");
  auto& manager = levelObj.addComponent<LevelManager>();
  levelObj.addComponent<LevelBuilder_01>();
  const std::string theme = options.theme ? options.theme : "greybox_3d";
  manager.levelTheme = loadGameThemeOrLog(theme);
  if (manager.levelTheme) manager.is2D = themeIsFlat(*manager.levelTheme);

  auto& framing = engine.createObject("Level Framing").addComponent<DressedLevelFraming>();
  framing.manager = &manager;
  framing.camera = &cam;
  framing.seed = options.seed;
  framing.closeUp = options.closeUp;
}

}  // namespace content

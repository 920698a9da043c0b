/*
 * Builds a playable top-down view of a generated 2D level and registers the template for its
 * character. The build function sets up light, level manager, overlay, sticks, pause menu and
 * camera in one pass, but makes no character itself. It gives the template's name to the
 * Minimal2DScene on the camera, and the manager's two completion events call that component once
 * the level is ready for each stage. The template name is the link between the two halves, so it
 * must be registered before the scene is used.
 */
#include "content/TopDownPreviewScene.h"

#include <memory>

#include "content/GameScenes.h"
#include "content/GameTheme.h"
#include "content/GreyboxKit.h"
#include "content/LevelSceneKit.h"
#include "content/RunUi.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"
#include "play/PointerAim.h"
#include "scenes/CharacterController2D.h"
#include "scenes/Minimal2DScene.h"
#include "scenes/PixelArtScaler.h"
#include "scenes/SmoothFollow2D.h"

namespace content {
namespace {

using eng::PrimitiveType;
using eng::Vec3;

constexpr const char* kCharacter = "PreviewCharacter2D";

}  // namespace

void registerPreviewCharacterTemplate() {
  // Every build of the scene calls this, so a repeated call must leave the registered template
  // alone.
  if (eng::templates().has(kCharacter)) return;
  // A round body with a nose on its local -y: the controller turns the
  // character's up axis away from the look stick, so the nose points where
  // the stick does. The meshes lie toward the camera (-z) over the floors.
  using greybox::piece;
  using greybox::paint;
  const greybox::Piece body =
      piece({PrimitiveType::Cylinder, {2.4f, 0.6f, 2.4f}, {0, 0, 0}}, paint("Preview Character", {0.95f, 0.78f, 0.22f, 1}));
  const greybox::Piece nose =
      piece({PrimitiveType::Box, {0.7f, 1.3f, 0.4f}, {0, -1.35f, 0}}, paint("Preview Nose", {0.85f, 0.25f, 0.15f, 1}));
  // The pieces are captured by value because the template keeps this function and runs it long
  // after the locals here are gone.
  eng::templates().add(kCharacter, [body, nose](eng::SceneObject& root) {
    auto& rb = root.addComponent<eng::Rigidbody2D>();
    // The level lies flat in x and y, so gravity would drag the character down the screen.
    rb.setGravityScale(0);
    rb.setFreezeRotation(true);
    rb.setMass(0.5f);
    rb.setDrag(1.5f);  // glides to a stop within a second of letting go
    // The box reaches 1 unit each way, less than the body's radius of 1.2, so the disc may overlap
    // a wall by 0.2. The nose reaches 2 units out and has no collider, so it never catches on
    // walls.
    root.addComponent<eng::BoxCollider2D>().size = {2, 2};
    root.addComponent<CharacterController2D>();
    root.addComponent<PointerAim>().aimFrom = &root;
    // The cylinder stands along y: laid toward the camera it shows its round face.
    eng::SceneObject& look = root.engine().createObject("Look", &root.transform());
    look.transform().setLocalPosition({0, 0, -0.9f});
    look.transform().setLocalEulerAngles({90, 0, 0});
    greybox::addMesh(look, body);
    // The nose has its own object because Look's 90 degree turn would swing it from the y axis
    // onto z.
    eng::SceneObject& front = root.engine().createObject("Nose", &root.transform());
    front.transform().setLocalPosition({0, 0, -0.9f});
    greybox::addMesh(front, nose);
  });
}

void buildTopDownPreviewScene(eng::Engine& engine, const GameOptions& options) {
  registerPreviewCharacterTemplate();
  // Seeding comes before the level manager exists, so generation draws from the given seed;
  // without one the shared generator is left as it stands.
  if (options.seedGiven) eng::random().setSeed(options.seed);

  const eng::Color backdrop{0.08f, 0.09f, 0.11f, 1};
  auto& env = engine.createObject("Render Settings").addComponent<eng::RenderSettings>();
  env.environment.ambientLight = {0.62f, 0.62f, 0.66f, 1};
  auto& sun = engine.createObject("Directional Light");
  sun.transform().setEulerAngles({-20, 25, 0});  // from behind the camera, a little from the side
  sun.addComponent<eng::Light>(eng::Color{1, 0.97f, 0.92f, 1}, 0.7f);

  auto& levelObj = engine.createObject("LevelManager");
  auto& manager = levelObj.addComponent<LevelManager>();
  levelObj.addComponent<LevelBuilder_01>();
  manager.is2D = true;
  manager.levelTheme = loadGameThemeOrLog("greybox_2d");

  const GenerationOverlayUi overlay = buildGenerationOverlay(engine);
  buildRunSticks(engine);
  addPauseMenu(engine);

  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition({0, 0, -100});
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 24;
  // From z -100 the clip planes cover z -99 to 200, which takes in the floors and the character's
  // meshes at -0.9.
  cam.nearClipPlane = 1;
  cam.farClipPlane = 300;
  cam.backgroundColor = backdrop;
  auto& scene = camObj.addComponent<Minimal2DScene>();
  camObj.addComponent<SmoothFollow2D>();
  camObj.addComponent<PixelArtScaler>();
  scene.canvasGroup = overlay.group;
  scene.text_LevelGenerationInfo = overlay.label;
  scene.characterPrefab = kCharacter;

  // The listeners hold a checked reference instead of a plain pointer, so an event arriving after
  // the component is gone does nothing.
  eng::Ref<Minimal2DScene> ref(scene);
  manager.onLevelLayoutComplete.addListener([ref] {
    if (ref) ref->LayoutGenerationComplete();
  });
  manager.onLevelGenerationComplete.addListener([ref] {
    if (ref) ref->LevelGenerated();
  });
}

}  // namespace content

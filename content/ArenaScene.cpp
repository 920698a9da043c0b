/*
 * Turns one arena design into a playable scene. The templates come first, then light, ground and
 * navigation mesh, player and camera, then a manager object carrying the level's rules, the coins
 * and the screens. The last part is wiring: the rating, the heads-up lines and the exits get
 * pointers to the player's components and the panels' parts, and button clicks and the player's
 * fall are tied to their effects. A level has either wave rules or standing enemies, so one of the
 * two rules pointers stays null. Registration stores a builder per design, each with its own copy
 * of the level list's scene names.
 */
#include "content/ArenaScene.h"

#include <cmath>
#include <string>

#include "content/ArenaDesigns.h"
#include "content/ArenaPanels.h"
#include "content/ArenaTemplates.h"
#include "content/CameraEffects.h"
#include "content/GreyboxKit.h"
#include "content/LevelList.h"
#include "content/HumanoidCast.h"
#include "content/LevelSceneKit.h"
#include "content/RunCharacters.h"
#include "content/SceneLight.h"
#include "content/SoldierBanner.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/menu/ScreenFader.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "frontend/ChoiseCharcter.h"
#include "frontend/Fader.h"
#include "play/CharacterController.h"
#include "play/PlayerVitals.h"
#include "progress/ArenaAutopilot.h"
#include "progress/ArenaHud.h"
#include "progress/Coins.h"
#include "progress/EnemyWaves.h"
#include "progress/GM.h"
#include "progress/ArenaExits.h"
#include "progress/LevelRating.h"
#include "progress/WinLevel.h"

namespace content {
namespace {

namespace gb = greybox;
using eng::Color;
using eng::PrimitiveType;
using eng::SceneObject;
using eng::Vec3;

// The palette and sun strength of one arena look. The name becomes part of the material names, so
// two looks must not share one.
struct Look {
  const char* name;
  Color floor, wall, trim, cover, sky, ambient, sun, glow;
  float sunIntensity;
};

// The enum value is the index into the table, so the rows must stay in the order of ArenaLook:
// Sand is row 0, Ice row 4. A new look needs its row at the matching place. The table is static,
// so the returned reference stays valid.
const Look& lookOf(ArenaLook l) {
  static const Look looks[] = {
      {"sand", {0.80f, 0.70f, 0.48f, 1}, {0.60f, 0.52f, 0.42f, 1}, {0.46f, 0.38f, 0.30f, 1}, {0.70f, 0.46f, 0.24f, 1},
       {0.62f, 0.72f, 0.86f, 1}, {0.46f, 0.44f, 0.42f, 1}, {1, 0.95f, 0.84f, 1}, {1.0f, 0.55f, 0.15f, 1}, 1.0f},
      {"stone", {0.56f, 0.56f, 0.57f, 1}, {0.38f, 0.39f, 0.42f, 1}, {0.28f, 0.29f, 0.32f, 1}, {0.50f, 0.44f, 0.36f, 1},
       {0.56f, 0.62f, 0.70f, 1}, {0.42f, 0.43f, 0.46f, 1}, {0.95f, 0.95f, 0.92f, 1}, {0.3f, 0.7f, 1.0f, 1}, 0.95f},
      {"night", {0.24f, 0.27f, 0.36f, 1}, {0.15f, 0.17f, 0.25f, 1}, {0.10f, 0.11f, 0.17f, 1}, {0.30f, 0.28f, 0.36f, 1},
       {0.05f, 0.07f, 0.14f, 1}, {0.26f, 0.28f, 0.36f, 1}, {0.62f, 0.70f, 0.95f, 1}, {0.4f, 0.9f, 1.0f, 1}, 0.65f},
      {"lava", {0.32f, 0.24f, 0.21f, 1}, {0.22f, 0.15f, 0.13f, 1}, {0.14f, 0.09f, 0.08f, 1}, {0.38f, 0.28f, 0.24f, 1},
       {0.36f, 0.16f, 0.09f, 1}, {0.40f, 0.30f, 0.26f, 1}, {1, 0.72f, 0.50f, 1}, {1.0f, 0.35f, 0.05f, 1}, 0.9f},
      {"ice", {0.82f, 0.89f, 0.95f, 1}, {0.60f, 0.72f, 0.84f, 1}, {0.46f, 0.58f, 0.72f, 1}, {0.56f, 0.70f, 0.86f, 1},
       {0.78f, 0.86f, 0.94f, 1}, {0.50f, 0.54f, 0.60f, 1}, {1, 1, 1, 1}, {0.2f, 0.6f, 1.0f, 1}, 1.0f},
  };
  return looks[static_cast<int>(l)];
}

// Names a material by look and part, such as "Arena/lava/floor", so the same part in two looks
// gets two names. The default glow is black, which adds no light.
eng::MaterialHandle paint(const Look& look, const char* part, Color c, Color glow = {0, 0, 0, 1}) {
  return gb::paint(std::string("Arena/") + look.name + "/" + part, c, glow);
}

// A static block with a box collider, its base centred on `at`.
SceneObject& solid(SceneObject& parent, const std::string& name, PrimitiveType type, Vec3 at, Vec3 size,
                   const eng::MaterialHandle& m, float yaw = 0) {
  SceneObject& o = eng::createObject(name, &parent.transform());
  o.transform().setPosition(at);
  o.transform().setEulerAngles({0, yaw, 0});
  // The object's origin stays at the base and the shape is raised by half its height: a wall 3.2
  // high has its centre at 1.6. Mesh and collider use the same shape, so they can't drift apart.
  const gb::Shape shape{type, size, {0, size.y / 2, 0}};
  gb::addMesh(o, gb::piece(shape, m));
  if (type == PrimitiveType::Cylinder)
    gb::addCapsuleCollider(o, shape);
  else
    gb::addBoxCollider(o, shape);
  o.setStatic(true);
  return o;
}

void environment(eng::Engine& e, const Look& look) {
  // Fog starts at 45 units, less than the arena's 64 unit length, so the far end looks slightly
  // hazy from the other.
  addSceneLight(e, {.sky = look.sky, .ambient = look.ambient, .sun = look.sun,
                    .sunIntensity = look.sunIntensity, .sunEuler = {52, -30, 0}, .fogStart = 45, .fogEnd = 130});
}

// A gate in the wall: a dark doorway between two posts under a lintel, lit
// when the level's waves come through it.
void gate(SceneObject& ground, const Look& look, Vec3 at, bool used) {
  using namespace arena;
  // The wall the gate stands in and the way into the arena from it.
  const bool westOrEast = at.x < kMinX + 4 || at.x > kMaxX - 4;
  // Within 4 units of the west or east wall the gate belongs to that wall; otherwise z decides
  // between south and north. A gate at x = -41 is below -40 and so goes to the west wall at -44.
  // Near a corner, west or east wins because it is asked first.
  const float wallX = at.x < kMinX + 4 ? kMinX : kMaxX, wallZ = at.z < kMinZ + 4 ? kMinZ : kMaxZ;
  // Walls are 1 thick, so their inner face lies 0.5 from the wall line. The doorway is 0.1 deep,
  // and at 0.55 its back just touches that face: the west gate stands at x = -43.45. The sign
  // tests work because the west and south walls have negative coordinates and the other two
  // positive ones.
  const Vec3 face = westOrEast ? Vec3{wallX + (wallX < 0 ? 0.55f : -0.55f), 0, at.z}
                               : Vec3{at.x, 0, wallZ + (wallZ < 0 ? 0.55f : -0.55f)};
  // The parts are laid out for a north or south wall, with their width along x; a quarter turn
  // fits them to the west and east walls.
  const float yaw = westOrEast ? 90 : 0;
  const auto dark = paint(look, "doorway", {0.05f, 0.05f, 0.07f, 1});
  const auto trim = paint(look, "trim", look.trim);
  const auto lit = paint(look, "gate light", look.glow, look.glow);
  SceneObject& g = eng::createObject("Gate", &ground.transform());
  g.transform().setPosition(face);
  g.transform().setEulerAngles({0, yaw, 0});
  g.setStatic(true);
  gb::addPart(g, "Doorway", gb::piece({PrimitiveType::Box, {3, 2.8f, 0.1f}, {0, 1.4f, 0}}, dark));
  for (float side : {-1.9f, 1.9f})
    gb::addPart(g, "Post", gb::piece({PrimitiveType::Box, {0.7f, 3.8f, 0.8f}, {side, 1.9f, 0}}, trim));
  // As wide as the posts' outer edges, 1.9 + 0.35 on each side, which makes 4.5. Its glow marks a
  // gate in use.
  gb::addPart(g, "Lintel", gb::piece({PrimitiveType::Box, {4.5f, 0.6f, 0.9f}, {0, 3.9f, 0}}, used ? lit : trim));
  if (used) {
    SceneObject& pad = gb::addPart(ground, "Gate pad", gb::piece({PrimitiveType::Cylinder, {2.4f, 0.04f, 2.4f}, {}}, lit, 16));
    // The pad lies at the gate's own point, inside the arena, not at the wall. Half its 0.04
    // thickness is 0.02, so it rests on the floor.
    pad.transform().setPosition({at.x, 0.02f, at.z});
    pad.setStatic(true);
  }
}

void buildGround(eng::Engine& e, const ArenaDesign& d, const Look& look) {
  using namespace arena;
  SceneObject& ground = e.createObject("Arena");
  ground.setStatic(true);
  // With the present bounds this gives 64 by 46 units around the centre (-12, 21).
  const float w = kMaxX - kMinX, depth = kMaxZ - kMinZ, cx = (kMinX + kMaxX) / 2, cz = (kMinZ + kMaxZ) / 2;
  const auto floor = paint(look, "floor", look.floor);
  const auto wall = paint(look, "wall", look.wall);
  const auto cover = paint(look, "cover", look.cover);
  const auto trim = paint(look, "trim", look.trim);
  // The floor: a collider under flagstones of two shades in an 8 x 6 grid
  // (laid side by side, so no pixel of the ground is drawn twice).
  SceneObject& under = eng::createObject("Floor", &ground.transform());
  // The collider is 1 thick and centred at -0.5, so its top is exactly at y = 0, level with the
  // flagstones. It extends 1 unit past the wall lines, beyond the walls' outer faces.
  under.transform().setPosition({cx, -0.5f, cz});
  under.addComponent<eng::BoxCollider>(Vec3{}, Vec3{w + 2, 1, depth + 2});
  under.setStatic(true);
  const Color c = look.floor;
  const auto flag = paint(look, "flagstone", {c.r * 0.9f, c.g * 0.9f, c.b * 0.9f, 1});
  // The tiles cover the same area as the collider: 66 / 8 = 8.25 wide and 48 / 6 = 8 deep.
  const float tileW = (w + 2) / 8, tileD = (depth + 2) / 6;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 6; ++j) {
      // The parity of i + j alternates the two shades like a chessboard. The first tile's centre
      // is at x = -44 - 1 + 4.125 = -40.875.
      SceneObject& tile = gb::addPart(ground, "Flagstone",
                                      gb::piece({PrimitiveType::Plane, {tileW, 0, tileD}, {}}, (i + j) % 2 ? floor : flag));
      tile.transform().setPosition({kMinX - 1 + tileW * (static_cast<float>(i) + 0.5f), 0,
                                    kMinZ - 1 + tileD * (static_cast<float>(j) + 0.5f)});
    }
  // Each wall is 1 longer than the ground, so that the walls meet at the corners without a notch:
  // north runs from x = -44.5 to 20.5, the outer faces of west and east.
  solid(ground, "Wall North", PrimitiveType::Box, {cx, 0, kMaxZ}, {w + 1, kWallHeight, 1}, wall);
  solid(ground, "Wall South", PrimitiveType::Box, {cx, 0, kMinZ}, {w + 1, kWallHeight, 1}, wall);
  solid(ground, "Wall West", PrimitiveType::Box, {kMinX, 0, cz}, {1, kWallHeight, depth + 1}, wall);
  solid(ground, "Wall East", PrimitiveType::Box, {kMaxX, 0, cz}, {1, kWallHeight, depth + 1}, wall);

  // These gates stand in every level; the design only decides which are lit.
  static const Vec3 allGates[] = {{-32, 1, 41}, {-12, 1, 41}, {-41, 1, 30}, {-41, 1, 10},
                                  {17, 1, 16},  {17, 1, 26},  {10, 1, 1},   {-34, 1, 1}};
  for (const Vec3& g : allGates) {
    bool used = false;
    // An exact comparison of x and z, with the height left out. A design's spawn point must
    // therefore repeat a gate's coordinates to the digit to light it.
    for (const Vec3& p : d.spawnPoints) used = used || (p.x == g.x && p.z == g.z);
    // A numbered level has no waves, so its gates stay dark even if it lists spawn points.
    gate(ground, look, g, used && !d.numbered);
  }

  for (const CoverPiece& c : d.cover) {
    switch (c.kind) {
      case CoverPiece::Kind::Pillar:
        // A pillar is round, so its yaw is left out.
        solid(ground, "Pillar", PrimitiveType::Cylinder, c.at, c.size, wall);
        break;
      case CoverPiece::Kind::Crate:
        solid(ground, "Crate", PrimitiveType::Box, c.at, c.size, cover, c.yaw);
        break;
      case CoverPiece::Kind::LowWall:
        solid(ground, "Low wall", PrimitiveType::Box, c.at, c.size, trim, c.yaw);
        break;
      case CoverPiece::Kind::Block:
        solid(ground, "Block", PrimitiveType::Box, c.at, c.size, wall, c.yaw);
        break;
    }
  }

  // The weapon table, its top just under the weapon that lies on it.
  const Vec3 weapon = instantiateEnemies::kWeaponPoint;
  solid(ground, "Weapon table", PrimitiveType::Box, {weapon.x, 0, weapon.z}, {0.9f, 1.55f, 1.6f}, trim);
  // The final-wave gate: an arch over a lit pad where the last three come.
  const Vec3 last = instantiateEnemies::kFinalWavePoint;
  // The final gate's red is the same in all looks, unlike the lights of the ordinary gates.
  const auto lit = paint(look, "final light", {1.0f, 0.2f, 0.15f, 1}, {0.9f, 0.12f, 0.08f, 1});
  SceneObject& pad = gb::addPart(ground, "Final pad", gb::piece({PrimitiveType::Cylinder, {3.2f, 0.06f, 3.2f}, {}}, lit, 20));
  pad.transform().setPosition({last.x, 0.03f, last.z});
  // These posts are solid. They leave 4.2 - 0.6 = 3.6 units between them, enough for the 3.2 wide
  // pad.
  for (float side : {-2.1f, 2.1f}) solid(ground, "Final post", PrimitiveType::Box, {last.x + side, 0, last.z}, {0.6f, 4, 0.6f}, wall);
  SceneObject& lintel = gb::addPart(ground, "Final lintel", gb::piece({PrimitiveType::Box, {4.8f, 0.5f, 0.7f}, {}}, lit));
  lintel.transform().setPosition({last.x, 4.2f, last.z});

  // The navigation mesh the robots hunt over, made of the ground just built.
  SceneObject& nav = eng::createObject("NavMesh", &ground.transform());
  auto& surface = nav.addComponent<eng::NavMeshSurface>();
  // The volume reaches from y = -1.5 to 4.5 and so takes in the floor, the walls and the cover
  // standing on it.
  surface.center = {cx, 1.5f, cz};
  surface.size = {w + 2, 6, depth + 2};
  // Radius and height match those given to the enemies' agents in their templates. Change both
  // together, or the robots' paths will no longer suit their size.
  surface.settings.agentRadius = 0.4f;
  surface.settings.agentHeight = 1.8f;
  surface.settings.stepHeight = 0.35f;
  // Built once, after the ground, walls and cover are in place and before the player, the enemies
  // and the coins exist, so none of these leaves a hole in it.
  surface.buildNavMesh();
}

// The player: the game's one player (the chosen soldier, armed, on the
// character motor), with the coin pick-up.
SceneObject& buildPlayer() {
  // Must come before the instantiate call, which looks the player up by name and whose result is
  // used at once.
  registerRunTemplates();
  SceneObject* player = eng::templates().instantiate("Player", arena::kPlayerStart, eng::Quat{});
  player->addComponent<TakeCoin>();
  return *player;
}

// The chosen soldier's banners on either side of the north gate: the
// soldiers' pairs of banners, switched on by the character choice.
void buildSoldierBanners(eng::Engine& e) {
  SceneObject& root = e.createObject("Soldiers");
  auto& choice = root.addComponent<ChoiseCharcter>();
  // Each soldier adds two neighbouring entries, so soldier k owns Characters 2k and 2k + 1. This
  // order follows soldierDescriptions() and must be kept for the choice to find the right pair.
  for (const HumanoidDescription& soldier : soldierDescriptions())
    for (const float side : {-1.0f, 1.0f}) {
      SceneObject& banner = buildSoldierBanner(root, soldier);
      // The pairs share the same two places, x = -15.2 and -8.8, either side of the gate at x =
      // -12. They all start inactive, so that only the chosen pair need be shown.
      banner.transform().setPosition({-12 + 3.2f * side, 0, arena::kMaxZ - 0.7f});
      banner.transform().setEulerAngles({0, side < 0 ? 180.0f : 0.0f, 0});  // the cloth away from the gate
      banner.setActive(false);
      choice.Characters.push_back(&banner);
    }
}

void buildCamera(eng::Engine& e, const Look& look, SceneObject& player) {
  eng::FollowCameraRig& rig = addFollowCamera(e, player);
  SceneObject& cam = rig.sceneObject();
  // The same sky colour that environment() gives the light, so the background agrees with it.
  cam.getComponent<eng::Camera>()->backgroundColor = look.sky;
  addScreenEffects(cam);
}

}  // namespace

void buildArenaScene(eng::Engine& e, const ArenaDesign& d, const std::vector<std::string>& levelScenes, bool autoplay) {
  // The enemies and coins below are instantiated by template name, so the names must be known
  // first.
  registerArenaTemplates();
  // Robots and coins pass through each other, so a coin in a robot's way neither stops it nor is
  // touched by it.
  if (auto* world = e.system<eng::PhysicsWorld>()) world->ignoreLayerCollision(kCoinLayer, kEnemyLayer);
  const Look& look = lookOf(d.look);
  environment(e, look);
  buildGround(e, d, look);
  buildSoldierBanners(e);
  SceneObject& player = buildPlayer();
  if (autoplay) player.addComponent<ArenaAutopilot>();
  buildCamera(e, look, player);

  // The level manager: the waves and their rules, or the standing enemies.
  SceneObject& manager = e.createObject("Level Manager");
  // Exactly one of these is set below. The heads-up component receives both and has to cope with
  // the null one.
  GM* rules = nullptr;
  WinLevel* win = nullptr;
  if (d.numbered) {
    win = &manager.addComponent<WinLevel>();
    for (const PlacedEnemy& p : d.enemies) eng::templates().instantiate(p.kind, p.at, eng::Quat::euler(0, p.yaw, 0));
  } else {
    rules = &manager.addComponent<GM>();
    auto& spawner = manager.addComponent<instantiateEnemies>();
    spawner.enemies1 = d.enemyKinds;
    spawner.Enemy_position = d.spawnPoints;
    spawner.weapons = d.weapons;
  }
  // The starting angles differ by 47 degrees, giving 25, 72, 119 and so on, so a row of coins
  // doesn't turn in step.
  for (std::size_t i = 0; i < d.coins.size(); ++i)
    eng::templates().instantiate(kArenaCoin, d.coins[i], eng::Quat::euler(0, 25.0f + 47.0f * static_cast<float>(i), 0));

  // The screens.
  eng::Canvas& canvas = eng::ui::makeCanvas(e, "Arena UI", {1280, 720}, 0.5f);
  SceneObject& ui = canvas.sceneObject();
  const ArenaHudParts hud = buildArenaHud(ui);
  const LevelCompleteParts done =
      buildLevelCompletePanel(ui, "Level " + std::to_string(d.level) + " complete", *hud.rating);
  const DefeatParts defeat = buildDefeatPanel(ui);
  // The finished panel goes to whichever rules the level has.
  if (rules) rules->nextlevel = done.panel;
  if (win) win->Win_Ui = done.panel;

  // Both components must be on the player by now: TakeCoin is added in buildPlayer, PlayerVitals
  // has to come with the Player template.
  auto& taker = *player.getComponent<TakeCoin>();
  auto& vitals = *player.getComponent<PlayerVitals>();
  auto& rating = manager.addComponent<LevelRating>();
  rating.slider = hud.rating;
  rating.vitals = &vitals;
  rating.taker = &taker;
  // The rating and the heads-up lines get the same count, taken from the design; it is 0 in a
  // level without coins.
  rating.coinsInLevel = static_cast<int>(d.coins.size());
  rating.panel = done.panel;
  rating.summary = done.summary;
  auto& lines = manager.addComponent<ArenaHud>();
  lines.rules = rules;
  lines.win = win;
  lines.taker = &taker;
  lines.rating = &rating;
  lines.coinsInLevel = static_cast<int>(d.coins.size());
  lines.vitals = &vitals;
  lines.healthLabel = hud.health;
  lines.levelLabel = hud.level;
  lines.completeTitle = done.title;
  lines.waveLabel = hud.wave;
  lines.coinLabel = hud.coins;
  lines.chime = hud.chime;

  // The ways out, through the screen fader.
  auto& exit = manager.addComponent<ArenaExits>();
  exit.levelScenes = levelScenes;
  SceneObject& fader = eng::menu::buildScreenFader(ui, 0.5f);
  auto& fade = fader.addComponent<Fader>();
  // The exits only announce a scene name; the fader does the change. The listener holds a Ref and
  // checks it, so it does nothing once the fader is gone.
  exit.fadeIntoScene.addListener([ref = eng::Ref<Fader>(fade)](const std::string& scene) {
    if (Fader* f = ref.get()) f->FadeIntoLevel(scene);
  });
  // Each button handler keeps its own copy of this reference and tests it, so a click after the
  // manager is destroyed has no effect.
  eng::Ref<ArenaExits> way(exit);
  done.next->onClick.addListener([way] {
    if (way) way->NextLevel();
  });
  done.menu->onClick.addListener([way] {
    if (way) way->Menu();
  });
  defeat.retry->onClick.addListener([way] {
    if (way) way->Retry();
  });
  defeat.menu->onClick.addListener([way] {
    if (way) way->Menu();
  });
  exit.nextButton = &done.next->sceneObject();

  // Down: the defeat panel, and the player's controls stop.
  vitals.onDown.addListener([panel = eng::Ref<SceneObject>(defeat.panel), control = eng::Ref<CharacterController>(
                                                                             player.getComponent<CharacterController>())] {
    // Activating the panel also starts its PanelFocus, which gives Try again the focus. The
    // controller is disabled along with it, so the keys that work the panel don't move the fallen
    // player.
    if (panel) panel->setActive(true);
    if (control) control->setEnabled(false);
  });

  addPauseMenu(e);
}

void registerArenaScenes(eng::Engine& engine, const LevelList& levels, bool autoplay) {
  std::vector<std::string> scenes;
  // A locked level still takes a slot, with an empty name, so that index and level stay in line:
  // if level 3 is locked, scenes[2] is "".
  for (const LevelItemsConfiguration& c : levels.levels) scenes.push_back(c.isLocked ? "" : c.levelToLoad);
  // The builder runs after this function has returned, so it copies the scene names. It keeps only
  // a reference to the design, which relies on the list behind arenaDesigns() staying in place.
  for (const ArenaDesign& d : arenaDesigns())
    engine.scenes().addScene(d.scene, [&d, scenes, autoplay](eng::Engine& e) { buildArenaScene(e, d, scenes, autoplay); });
}

}  // namespace content

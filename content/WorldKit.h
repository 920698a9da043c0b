#pragma once
// What the explorable world's four scenes share: their light and sky, static
// greybox pieces, the player with its follow camera, the screen fades, the
// doors, arrival points and security cameras.
#include <string>

#include "content/SceneLight.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "play/HouseTypesEnum.h"

namespace eng {
class Animator;
class Camera;
class Engine;
class SceneObject;
class Transform;
}  // namespace eng

namespace content::world {

// Greybox materials named under one scene's prefix: Painter{"Pyramid/"}("sand", c)
// is the material "Pyramid/sand".
struct Painter {
  std::string prefix;
  eng::MaterialHandle operator()(const std::string& name, eng::Color c, eng::Color glow = {0, 0, 0, 1}) const;
};

// A static box with a solid collider.
eng::SceneObject& block(eng::Engine& e, const std::string& name, eng::Vec3 size, eng::Vec3 centre,
                        const eng::MaterialHandle& m, eng::Vec3 euler = {});
// A static shape without a collider (decoration, or one whose collider is elsewhere).
eng::SceneObject& prop(eng::Engine& e, const std::string& name, eng::PrimitiveType type, eng::Vec3 size,
                       eng::Vec3 centre, const eng::MaterialHandle& m, eng::Vec3 euler = {});
// A shape on a moving object's child (not static), at a local centre.
eng::SceneObject& part(eng::SceneObject& parent, const std::string& name, eng::PrimitiveType type, eng::Vec3 size,
                       eng::Vec3 localCentre, const eng::MaterialHandle& m);
// A gable roof over a house: two slabs meeting at a ridge `rise` above the
// eaves at `eaves` (the centre of the house at eave height). The ridge runs
// along the house's x axis turned by yaw; `depth` is the house's depth
// across it, `length` its length along it.
void gableRoof(eng::Engine& e, const std::string& name, eng::Vec3 eaves, float length, float depth, float rise,
               float yaw, const eng::MaterialHandle& m);
// A closed room on the ground round `centre`: floor, ceiling and four walls
// (solid), with a doorway `doorWidth` wide in the middle of its south wall
// (-z), closed outside by a door panel. Returns the inside face's centre of
// that doorway on the floor.
struct RoomLook {
  eng::MaterialHandle floor, wall, ceiling, trim, door;
};
eng::Vec3 room(eng::Engine& e, const std::string& name, eng::Vec3 centre, float width, float depth, float height,
               const RoomLook& look, float doorWidth = 1.8f);
// Invisible walls round a rectangle of the ground (x from minX to maxX, z likewise).
void fenceIn(eng::Engine& e, float minX, float maxX, float minZ, float maxZ, float height = 6);

// An arrival point: an empty object named and tagged, facing yaw.
eng::SceneObject& arrival(eng::Engine& e, const std::string& name, const std::string& tag, eng::Vec3 at, float yaw);

// The parts every world scene has around its player.
struct Screen {
  eng::SceneObject* player = nullptr;
  eng::Camera* camera = nullptr;
  eng::Animator* doorFade = nullptr;  // "Fade": to black in a second
  eng::SceneObject* hud = nullptr;    // the HUD canvas
};
// A world scene's opening, in this order: its light (the sky also the
// camera's background); with `spawnPoint` the
// arrival point "Spawn" at `start`; the game's player (the "Player"
// template) at `start` facing +z with its follow camera, seen to the end of
// the scene's fog; the HUD (the move and aim sticks, the use button, the
// help line), the door fade with the scene's title, and the pause menu. The
// run's own display (hit points, robots, depth) has no place here and is
// not made.
Screen openScene(eng::Engine& e, const SceneLight& look, eng::Vec3 start, const std::string& title, bool spawnPoint);
// A red flash over the screen on "Fade" (each time it is set).
eng::Animator& addRedFade(eng::SceneObject& hud);

// A door: a trigger volume facing yaw (its forward axis points out of the
// house) that loads `level` after the fade.
eng::SceneObject& door(eng::Engine& e, const std::string& name, eng::Vec3 at, float yaw, int level,
                       eng::Animator* fade, HouseTypesEnum house = HouseTypesEnum::BigHouse,
                       eng::Vec3 size = {1.6f, 2.6f, 0.8f});
// A glowing archway over a door of that width: the way to another scene.
void portal(eng::Engine& e, const std::string& name, eng::Vec3 at, float yaw, eng::Color glow, float width = 2.4f);

// A wall-mounted security camera: a bracket at `at` facing yaw, tilted down
// by `tilt` degrees on a pivot, with the sweeping head below it.
eng::SceneObject& securityCamera(eng::Engine& e, eng::Vec3 at, float yaw, float tilt = 25);

// The names the world scenes' files use bare, taken in with
// `using namespace world::names;`.
namespace names {
using eng::Color;
using eng::PrimitiveType;
using eng::SceneObject;
using eng::Vec3;
using world::block;
using world::prop;
}  // namespace names

}  // namespace content::world

/*
 * Assembles the world scenes from small builders that create objects, place them and attach
 * meshes, colliders and play components. The solid pieces of a room go through block, which is
 * prop plus a matching box collider, while part hangs a shape under a parent that may move or
 * turn. openScene sets up light, player, camera and HUD in that order, since the camera needs the
 * player and the fade needs the HUD. The animator it returns as doorFade can be handed to door,
 * which stores it in its Door_SceneChange.
 */
#include "content/WorldKit.h"

#include <cmath>
#include <memory>

#include "content/CameraEffects.h"
#include "content/GreyboxKit.h"
#include "content/LevelSceneKit.h"
#include "content/RunCharacters.h"
#include "engine/anim/Animator.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "play/Door_SceneChange.h"
#include "play/SecurityCamMovement.h"
#include "play/UseButton.h"

namespace content::world {
namespace {

using eng::AnimationClip;
using eng::AnimatorController;
using eng::Interpolation;
using eng::PropertyKind;
using eng::SceneObject;
using eng::Vec3;
namespace gb = greybox;

// Time the black shade takes to clear when a scene opens. The alpha track and the track that
// switches the shade off both end on it, so the shade goes inactive just as it reaches full
// transparency.
constexpr float kOpenSeconds = 0.6f;
// Round shapes are faceted: the world is seen by several cameras and drawn
// on software renderers, and twelve sides read as round at a distance.
constexpr int kRoundSegments = 12;

// Stretches an image over its parent and gives it a CanvasGroup, because the fade clips animate
// the group's alpha and leave the image's own colour alone.
eng::Image& fullScreen(SceneObject& parent, const std::string& name, eng::Color c) {
  eng::Image& img = eng::ui::makeImage(parent, name, {}, {}, c);
  img.sceneObject().getComponent<eng::RectTransform>()->stretch();
  img.sceneObject().addComponent<eng::CanvasGroup>();
  return img;
}

// The door fade: the scene opens from black while its title shows, and
// "Fade" darkens it again in a second, holding every press meanwhile.
eng::Animator& addDoorFade(SceneObject& hud, const std::string& title) {
  // The animator sits on this root and its tracks address the children by name, so "Shade" and
  // "Title" must stay the same in the objects and in the clips.
  eng::RectTransform& root = eng::ui::makeRect(hud, "Door fade", {}, {});
  root.stretch();
  SceneObject& fader = root.sceneObject();
  fullScreen(fader, "Shade", {0, 0, 0, 1});
  eng::Text& name = eng::ui::makeText(fader, "Title", title, {0, 150}, {900, 70});
  name.fontSize = 44;
  name.bold = true;
  name.color = {1, 0.96f, 0.88f, 1};
  name.alignment = eng::TextAnchor::MiddleCenter;
  name.raycastTarget = false;
  auto& nameGroup = name.sceneObject().addComponent<eng::CanvasGroup>();
  nameGroup.blocksRaycasts = false;
  nameGroup.alpha = 0;

  // The title outlasts the shade: the shade is gone at 0.6 s, the title is full from 0.8 s to 2.6
  // s and has vanished at 3.5 s, the clip's end.
  auto open = std::make_shared<AnimationClip>("Open", 3.5f);
  open->addTrack("Shade", PropertyKind::CanvasGroupAlpha, Interpolation::Smooth).key(0, 1.0f).key(kOpenSeconds, 0.0f);
  // A transparent image over the whole screen would still catch presses, so the shade is switched
  // off once it has cleared.
  open->addTrack("Shade", PropertyKind::Active, Interpolation::Step).key(0, true).key(kOpenSeconds, false);
  open->addTrack("Title", PropertyKind::CanvasGroupAlpha, Interpolation::Smooth)
      .key(0, 0.0f).key(0.8f, 1.0f).key(2.6f, 1.0f).key(3.5f, 0.0f);
  // The clip lasts as long as the door's load delay, so the screen reaches full black when that
  // delay has run out.
  auto fade = std::make_shared<AnimationClip>("Fade", Door_SceneChange::kLoadDelay);
  // Open leaves the shade inactive after 0.6 s; without this key the rising alpha would show
  // nothing.
  fade->addTrack("Shade", PropertyKind::Active, Interpolation::Step).key(0, true);
  fade->addTrack("Shade", PropertyKind::CanvasGroupAlpha, Interpolation::Smooth).key(0, 0.0f).key(Door_SceneChange::kLoadDelay, 1.0f);
  // Keeps the title hidden if the fade starts while Open is still showing it, say at 2 s.
  fade->addTrack("Title", PropertyKind::CanvasGroupAlpha).key(0, 0.0f);

  auto ctl = std::make_shared<AnimatorController>("Door fade");
  ctl->addTrigger("Fade");
  auto& base = ctl->addLayer("Base");
  base.addState("Open", open);
  base.addState("Fade", fade);
  // Starting from any state lets a door darken the screen even while Open is playing. No
  // transition leaves Fade, so the screen stays black afterwards.
  base.addAnyStateTransition("Fade").when("Fade");
  return fader.addComponent<eng::Animator>(ctl);
}

void helpLine(SceneObject& hud) {
  eng::Text& help = eng::ui::makeText(hud, "Help",
                                      "WASD / left stick: move    hold a mouse button / right stick: aim and fire    E: use    Esc: pause",
                                      {0, -335}, {1000, 30});
  help.fontSize = 16;
  help.alignment = eng::TextAnchor::MiddleCenter;
  help.color = {1, 1, 1, 0.85f};
  // Keeps the text from catching presses.
  help.raycastTarget = false;
}

}  // namespace

SceneObject& block(eng::Engine& e, const std::string& name, Vec3 size, Vec3 centre, const eng::MaterialHandle& m,
                   Vec3 euler) {
  SceneObject& o = prop(e, name, eng::PrimitiveType::Box, size, centre, m, euler);
  // The collider's centre is zero in the object's own space, so it follows the position and
  // rotation that prop has set, and its size matches the mesh.
  o.addComponent<eng::BoxCollider>(Vec3{}, size);
  return o;
}

SceneObject& prop(eng::Engine& e, const std::string& name, eng::PrimitiveType type, Vec3 size, Vec3 centre,
                  const eng::MaterialHandle& m, Vec3 euler) {
  SceneObject& o = e.createObject(name);
  o.transform().setPositionAndRotation(centre, eng::Quat::euler(euler));
  // The mesh is built round its own origin and the transform alone carries the placement, so euler
  // turns the shape about its centre.
  gb::addMesh(o, gb::piece({type, size, {}}, m, kRoundSegments));
  o.setStatic(true);
  return o;
}

SceneObject& part(SceneObject& parent, const std::string& name, eng::PrimitiveType type, Vec3 size, Vec3 localCentre,
                  const eng::MaterialHandle& m) {
  SceneObject& o = gb::addPart(parent, name, gb::piece({type, size, {}}, m, kRoundSegments));
  // Moving the child, not the mesh inside it, keeps the pivot at the shape's centre; the security
  // camera's lens relies on this when it is turned.
  o.transform().setLocalPosition(localCentre);
  return o;
}

// Works in the house's own axes and turns the result by yaw about `eaves`. For depth 6 and rise 3,
// half is 3.6, the slope 45 degrees and run about 5.09; the slabs' centres lie 1.35 above the
// eaves and 1.8 to either side of the ridge. The depth must be above zero, or the slope becomes
// vertical and run explodes.
void gableRoof(eng::Engine& e, const std::string& name, Vec3 eaves, float length, float depth, float rise, float yaw,
               const eng::MaterialHandle& m) {
  const float overhang = 0.6f, half = depth / 2 + overhang;
  // Taken from the depth without the overhang, so the roof's slope meets eave height at the house
  // wall and the overhang dips below it.
  const float slope = std::atan2(rise, depth / 2);
  const float run = half / std::cos(slope);
  const eng::Quat turn = eng::Quat::euler(0, yaw, 0);
  for (float side : {-1.0f, 1.0f}) {
    // Each slab rises from its eave toward the ridge at the house's centre line.
    const Vec3 local{0, rise - std::tan(slope) * half / 2 + 0.15f, side * half / 2};
    // Converts to degrees. Positive pitch tips the +z end down, so the two sides need opposite
    // signs to fall away from the ridge.
    const float pitch = side * slope * 57.2957795f;
    prop(e, name, eng::PrimitiveType::Box, {length + 2 * overhang, 0.3f, run}, eaves + turn * local, m,
         {pitch, yaw, 0});
  }
}

// Width, depth and height are the inner measures, and `c` lies on the floor's surface; the walls
// stand outside them. The width must exceed doorWidth and the height must exceed the 2.6 doorway,
// or the south wall's pieces get negative sizes.
Vec3 room(eng::Engine& e, const std::string& name, Vec3 c, float width, float depth, float height, const RoomLook& look,
          float doorWidth) {
  const float t = 0.4f;  // wall thickness
  block(e, name + " floor", {width + 2 * t, 0.4f, depth + 2 * t}, c + Vec3{0, -0.2f, 0}, look.floor);
  block(e, name + " ceiling", {width + 2 * t, 0.4f, depth + 2 * t}, c + Vec3{0, height + 0.2f, 0}, look.ceiling);
  // The north wall runs past both corners by the wall thickness, so the side walls need just the
  // inner depth and do not overlap it.
  block(e, name + " north wall", {width + 2 * t, height, t}, c + Vec3{0, height / 2, depth / 2 + t / 2}, look.wall);
  block(e, name + " west wall", {t, height, depth}, c + Vec3{-width / 2 - t / 2, height / 2, 0}, look.wall);
  block(e, name + " east wall", {t, height, depth}, c + Vec3{width / 2 + t / 2, height / 2, 0}, look.wall);
  // Wall left on either side of the doorway. For width 8 and a 1.8 doorway it is 3.1; the pieces
  // below are 3.5 wide with the corner and reach from 0.9 to 4.4, the outer face of the side wall.
  const float side = (width - doorWidth) / 2, southZ = -depth / 2 - t / 2;
  for (float s : {-1.0f, 1.0f})
    block(e, name + " south wall", {side + t, height, t}, c + Vec3{s * (doorWidth / 2 + (side + t) / 2), height / 2, southZ},
          look.wall);
  const float doorHeight = 2.6f;
  // Fills the gap above the doorway: in a room 3.2 high it is 0.6 tall, centred at 2.9.
  block(e, name + " lintel", {doorWidth, height - doorHeight, t}, c + Vec3{0, (height + doorHeight) / 2, southZ}, look.wall);
  // The panel is a block, hence solid. No trigger is made here, so a way out needs a separate
  // door() from the caller.
  block(e, name + " door", {doorWidth, doorHeight, 0.15f}, c + Vec3{0, doorHeight / 2, southZ - 0.05f}, look.door);
  for (float s : {-1.0f, 1.0f})
    prop(e, name + " door frame", eng::PrimitiveType::Box, {0.15f, doorHeight + 0.15f, t + 0.1f},
         c + Vec3{s * (doorWidth / 2 + 0.07f), doorHeight / 2, southZ}, look.trim);
  // Skirting round the walls.
  prop(e, name + " skirting", eng::PrimitiveType::Box, {width, 0.18f, 0.06f}, c + Vec3{0, 0.09f, depth / 2 - 0.03f}, look.trim);
  for (float s : {-1.0f, 1.0f})
    prop(e, name + " skirting", eng::PrimitiveType::Box, {0.06f, 0.18f, depth}, c + Vec3{s * (width / 2 - 0.03f), 0.09f, 0},
         look.trim);
  // Lies on the south wall's inner face at floor level: for depth 10, 5 south of `c`.
  return c + Vec3{0, 0, -depth / 2};
}

void fenceIn(eng::Engine& e, float minX, float maxX, float minZ, float maxZ, float height) {
  SceneObject& fence = e.createObject("Bounds");
  fence.setStatic(true);
  const float w = maxX - minX, d = maxZ - minZ, cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
  // The walls are 1 thick and shifted out by half of that, so their inner faces lie exactly on the
  // limits. The extra 2 in length closes the corners: from -10 to 10 the wall is 22 long and
  // reaches from -11 to 11.
  const struct {
    Vec3 centre, size;
  } sides[] = {{{cx, height / 2, minZ - 0.5f}, {w + 2, height, 1}},
               {{cx, height / 2, maxZ + 0.5f}, {w + 2, height, 1}},
               {{minX - 0.5f, height / 2, cz}, {1, height, d + 2}},
               {{maxX + 0.5f, height / 2, cz}, {1, height, d + 2}}};
  for (const auto& s : sides) fence.addComponent<eng::BoxCollider>(s.centre, s.size);
}

SceneObject& arrival(eng::Engine& e, const std::string& name, const std::string& tag, Vec3 at, float yaw) {
  SceneObject& o = e.createObject(name);
  o.setTag(tag);
  o.transform().setPositionAndRotation(at, eng::Quat::euler(0, yaw, 0));
  return o;
}

eng::MaterialHandle Painter::operator()(const std::string& name, eng::Color c, eng::Color glow) const {
  return gb::paint(prefix + name, c, glow);
}

Screen openScene(eng::Engine& e, const SceneLight& look, Vec3 start, const std::string& title, bool spawnPoint) {
  addSceneLight(e, look);
  if (spawnPoint) arrival(e, "Spawn", "Spawn", start, 0);
  Screen s;
  // Must come before the instantiate call, which looks the player up by its template name.
  registerRunTemplates();
  s.player = eng::templates().instantiate("Player", start, eng::Quat::euler(0, 0, 0));
  eng::FollowCameraRig& rig = addFollowCamera(e, *s.player);
  s.camera = rig.sceneObject().getComponent<eng::Camera>();
  s.camera->backgroundColor = look.sky;
  // Linear fog in the sky's colour has hidden everything past its end.
  s.camera->farClipPlane = look.fogEnd;
  addScreenEffects(rig.sceneObject());

  // Positions on the HUD are offsets from the centre of a 1280 by 720 layout: the help line at y =
  // -335 sits 25 above the bottom edge.
  eng::Canvas& canvas = eng::ui::makeCanvas(e, "HUD", {1280, 720});
  s.hud = &canvas.sceneObject();
  eng::ui::makeStick(*s.hud, "Move Stick", {-500, -220}, {220, 220});
  eng::ui::makeStick(*s.hud, "Aim Stick", {500, -220}, {220, 220}, "Mouse X", "Mouse Y");
  s.hud->addComponent<UseButton>();
  helpLine(*s.hud);
  s.doorFade = &addDoorFade(*s.hud, title);
  addPauseMenu(e);
  return s;
}

eng::Animator& addRedFade(SceneObject& hud) {
  eng::RectTransform& root = eng::ui::makeRect(hud, "Red fade", {}, {});
  root.stretch();
  SceneObject& fader = root.sceneObject();
  eng::Image& red = fullScreen(fader, "Red", {0.75f, 0.02f, 0.02f, 1});
  // Unlike the black shade, the flash must let presses through, as play goes on beneath it.
  red.raycastTarget = false;
  red.sceneObject().getComponent<eng::CanvasGroup>()->alpha = 0;
  // The resting state: it holds the red at zero alpha until the trigger fires and again after the
  // flash.
  auto clear = std::make_shared<AnimationClip>("Clear", 0.1f);
  clear->addTrack("Red", PropertyKind::CanvasGroupAlpha).key(0, 0.0f);
  auto flash = std::make_shared<AnimationClip>("Fade", 1.0f);
  // Rises to 0.8 within 0.08 s and dies away over the rest of the second.
  flash->addTrack("Red", PropertyKind::CanvasGroupAlpha, Interpolation::Smooth).key(0, 0.0f).key(0.08f, 0.8f).key(1.0f, 0.0f);
  auto ctl = std::make_shared<AnimatorController>("Red fade");
  ctl->addTrigger("Fade");
  auto& base = ctl->addLayer("Base");
  base.addState("Clear", clear);
  base.addState("Fade", flash).addTransition("Clear").afterExitTime(1);
  // Lets a new trigger restart a flash that is still running.
  base.addAnyStateTransition("Fade").when("Fade").canTransitionToSelf = true;
  return fader.addComponent<eng::Animator>(ctl);
}

SceneObject& door(eng::Engine& e, const std::string& name, Vec3 at, float yaw, int level, eng::Animator* fade,
                  HouseTypesEnum house, Vec3 size) {
  SceneObject& o = e.createObject(name);
  o.transform().setPositionAndRotation(at, eng::Quat::euler(0, yaw, 0));
  // Raised by half its height so that `at` is the foot of the doorway; the last argument makes it
  // a trigger that can be walked into.
  o.addComponent<eng::BoxCollider>(Vec3{0, size.y / 2, 0}, size, true);
  auto& d = o.addComponent<Door_SceneChange>();
  d._animator = fade;
  // A build index as listed in WorldScenes.h, for example 2 for the house interiors.
  d.level_id = level;
  d.HouseType = house;
  return o;
}

void portal(eng::Engine& e, const std::string& name, Vec3 at, float yaw, eng::Color glow, float width) {
  SceneObject& arch = e.createObject(name);
  arch.setStatic(true);
  arch.transform().setPositionAndRotation(at, eng::Quat::euler(0, yaw, 0));
  const auto stone = gb::paint("World/portal stone", {0.55f, 0.53f, 0.50f, 1});
  // The portal's name is part of the material's name, so portals of different colours need
  // different names.
  const auto light = gb::paint("World/portal " + name, {glow.r, glow.g, glow.b, 1}, {glow.r * 0.8f, glow.g * 0.8f, glow.b * 0.8f, 1});
  // The extra 0.35 is half a post, so the opening is exactly `width`: at 2.4 the posts reach from
  // 1.2 to 1.9, and the lintel's 3.8 ends flush with them.
  const float h = 3.2f, half = width / 2 + 0.35f;
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& post = part(arch, "Post", eng::PrimitiveType::Box, {0.7f, h, 0.7f}, {side * half, h / 2, 0}, stone);
    // The posts alone get colliders; the glow has none and can be walked through.
    post.addComponent<eng::BoxCollider>(Vec3{}, Vec3{0.7f, h, 0.7f});
  }
  part(arch, "Lintel", eng::PrimitiveType::Box, {width + 1.4f, 0.6f, 0.8f}, {0, h + 0.3f, 0}, stone);
  part(arch, "Glow", eng::PrimitiveType::Box, {width, h - 0.2f, 0.08f}, {0, h / 2, -0.05f}, light);
  // part() leaves its objects movable, so the finished children are marked static here.
  for (eng::Transform* t : arch.transform().children()) t->sceneObject().setStatic(true);
}

SceneObject& securityCamera(eng::Engine& e, Vec3 at, float yaw, float tilt) {
  const auto body = gb::paint("World/camera body", {0.85f, 0.86f, 0.88f, 1});
  const auto dark = gb::paint("World/camera lens", {0.08f, 0.08f, 0.10f, 1});
  const auto led = gb::paint("World/camera led", {1, 0.1f, 0.1f, 1}, {1, 0.05f, 0.05f, 1});
  SceneObject& bracket = e.createObject("Security camera");
  bracket.transform().setPositionAndRotation(at, eng::Quat::euler(0, yaw, 0));
  part(bracket, "Bracket", eng::PrimitiveType::Box, {0.12f, 0.3f, 0.3f}, {0, 0.1f, -0.15f}, dark);
  // The tilt sits on the pivot: the sweeping head's own pitch is set to 0.
  SceneObject& pivot = e.createObject("Tilt", &bracket.transform());
  // The pitch is kept on the parent, so the head can turn and the camera still looks down.
  pivot.transform().setLocalEulerAngles({tilt, 0, 0});
  SceneObject& head = e.createObject("Head", &pivot.transform());
  part(head, "Housing", eng::PrimitiveType::Box, {0.28f, 0.26f, 0.6f}, {0, 0, 0.25f}, body);
  // The quarter turn lays the cylinder's axis along the head's z, and the lens stands out slightly
  // from the housing, whose front is at 0.55.
  part(head, "Lens", eng::PrimitiveType::Cylinder, {0.18f, 0.06f, 0.18f}, {0, 0, 0.56f}, dark)
      .transform().setLocalEulerAngles({90, 0, 0});
  part(head, "LED", eng::PrimitiveType::Sphere, {0.06f, 0.06f, 0.06f}, {0.09f, 0.1f, 0.5f}, led);
  head.addComponent<SecurityCamMovement>();
  // The sweeping head is returned, not the bracket, so what a caller attaches to it moves with the
  // sweep.
  return head;
}

}  // namespace content::world

#pragma once
// The player's shooter controller, on the player's object beside its
// Animator and CharacterMotor. Each physics step it reads the move stick
// ("Horizontal", "Vertical") and the aim stick ("Mouse X", "Mouse Y")
// through the virtual-axis manager and works in one of two modes, chosen
// anew every step:
//
//   aim mode (either aim axis off zero): the body turns a share (5 x step
//     time) of the way toward the camera-relative aim direction; the move
//     stick, taken into the body's own axes, drives the strafing blend
//     ("hSpeed", "vSpeed") whose root motion moves the body; "Shooting" is
//     on, the gun fires whenever it is ready, and the follow camera stops
//     swinging (turn speed 0);
//   move mode: the camera-relative move stick goes to the character motor,
//     "Shooting" is off and the camera swings behind the character (turn
//     speed 5).
//
// A shot is a ray from the barrel along the body's facing (not the aim
// direction, not the barrel's axis), 100 units long: a hit effect appears
// where it hits, facing along the surface, and goes 3 seconds later; a
// Health on the hit collider's own object loses 10 hit points. Every shot
// shows the muzzle flash for 0.1 s and kicks the gun holder back to
// (0, 0, -0.1), from where the recoil task eases it home over 0.27 s.
// At most one shot fires per 0.3 s of physics time; the wait counts down in
// both modes.
//
// Without a main camera when it is first enabled the controller neither
// moves, aims nor fires. Designer references left unset skip what they
// serve (no flash, no kick, no effect, no camera turn).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"

namespace eng {
class Animator;
class CharacterMotor;
class FollowCameraRig;
}  // namespace eng

class CharacterController : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> m_Cam;  // the main camera's object
  eng::Vec3 m_CamForward;
  eng::Vec3 m_Move;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::CharacterMotor> m_Character;

  // Muzzle Flare
  eng::Ref<eng::SceneObject> muzzleFlash;
  const float muzzleFlashTime = 0.1f;
  const float delayBetweenShots = 0.3f;
  float currentShotDelay = 0;
  // Gun Holder
  eng::Ref<eng::SceneObject> gunHolder;
  // Barrel
  eng::Ref<eng::SceneObject> barrel;
  // Hit Particle Effect: an object template
  std::string hitEffect;
  // Camera Script
  eng::Ref<eng::FollowCameraRig> camScript;
  eng::TaskHandle recoilCoroutine;

  void onEnable() override;
  void fixedUpdate() override;

  // Fires one shot if the gun is ready.
  void Shoot();
  void DeactivateMuzzleFlash();
  // The recoil stepped task of one shot (the caller starts it).
  eng::Task GunRecoil();
  // The angle in degrees of the vector from b to a in the x-y plane.
  static float AngleBetweenTwoPoints(eng::Vec3 a, eng::Vec3 b);

  // Shots fired so far (for the heads-up display and tests).
  int shotsFired() const { return shots_; }

 private:
  bool enabledOnce_ = false;
  int shots_ = 0;
};

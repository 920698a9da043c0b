/*
 * Assembles a player object step by step: tag, placement, soldier body, then the motor and the
 * control that steers it.
 */
#include "content/WorldPlayer.h"

#include "content/HumanoidCast.h"
#include "engine/anim/Animator.h"
#include "engine/character/CharacterMotor.h"
#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "play/MotorUserControl.h"

namespace content::world {

eng::SceneObject& buildWorldPlayer(eng::Engine& e, eng::Vec3 at, float yaw) {
  eng::SceneObject& player = e.createObject("Player");
  player.setTag("Player");
  player.transform().setPositionAndRotation(at, eng::Quat::euler(0, yaw, 0));
  buildSoldier(player, "infantry");
  // The animator is fetched without a test, so buildSoldier has to run first and provide it.
  player.getComponent<eng::Animator>()->applyRootMotion = true;
  player.addComponent<eng::CharacterMotor>();
  player.addComponent<MotorUserControl>();
  return player;
}

}  // namespace content::world

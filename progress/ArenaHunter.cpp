#include "progress/ArenaHunter.h"

#include <algorithm>

#include "engine/character/CharacterMotor.h"
#include "engine/core/Engine.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"

void ArenaHunter::start() {
  auto* ai = sceneObject().getComponent<eng::AICharacterControl>();
  auto* motor = sceneObject().getComponent<eng::CharacterMotor>();
  if (!ai || !motor) return;
  ai->setMover([motor = eng::Ref<eng::CharacterMotor>(motor), agent = eng::Ref<eng::NavMeshAgent>(ai->agent())](
                   eng::Vec3 move) {
    if (!motor) return;
    const float full = agent && agent->speed > 0 ? agent->speed : 1.0f;
    motor->move(move * (1 / full), false, false);
  });
}

void ArenaHunter::update() {
  if (hunting_) return;
  auto* ai = sceneObject().getComponent<eng::AICharacterControl>();
  eng::SceneObject* player = eng::findWithTag("Player");
  if (!ai || !player) return;
  ai->setTarget(player->transform());
  hunting_ = true;
}

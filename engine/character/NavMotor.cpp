/*
 * Routes the control's moves to the motor through a Ref checked on each call, so a destroyed motor
 * is skipped.
 */
#include "engine/character/NavMotor.h"

#include "engine/character/CharacterMotor.h"
#include "engine/core/Object.h"
#include "engine/nav/AICharacterControl.h"

namespace eng {

void moveWithMotor(AICharacterControl& control, CharacterMotor& motor) {
  control.setMover([m = Ref<CharacterMotor>(motor)](Vec3 move) {
    if (CharacterMotor* motorNow = m.get()) motorNow->moveAtSpeed(move, false, false);
  });
}

}  // namespace eng

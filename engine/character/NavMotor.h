#pragma once
// Lets an AI character control walk its character with the character motor
// on the same object: the control's move (steered over the navigation mesh)
// becomes the motor's moveAtSpeed, so an AI character plays the same
// locomotion ("Forward", "Turn") as a player does and moves by the same
// root motion; its agent follows wherever the body goes.
namespace eng {

class AICharacterControl;
class CharacterMotor;

void moveWithMotor(AICharacterControl& control, CharacterMotor& motor);

}  // namespace eng

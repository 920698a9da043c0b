#pragma once
// A door of the explorable world: a trigger volume that, when the player
// walks into it, sets "Fade" on its animator and one second later loads the
// scene of build index level_id. A door works once per load of its scene.
//
// Leaving the village, the door records with the manager where the player
// comes back: 2 units in front of the door (its forward axis points out of
// the house) at the height the player entered at, facing the way the door
// faces, and which house the interiors scene should put the player in.
// A door finds no manager when its scene was started on its own; it then
// records nothing and still loads its scene.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "play/HouseTypesEnum.h"

namespace eng {
class Animator;
}
class GameManager;

class Door_SceneChange : public eng::Behaviour {
 public:
  // How far in front of a village door the player comes back.
  static constexpr float kReturnDistance = 2;
  // The wait between the fade starting and the load.
  static constexpr float kLoadDelay = 1;

  eng::Animator* _animator = nullptr;
  std::int32_t level_id = 0;
  bool canFade = true;
  eng::Ref<GameManager> gameManager;
  HouseTypesEnum HouseType = HouseTypesEnum::BigHouse;

  // Takes the manager at wake-up: the physics world reports entries from the
  // first step after it, which can come before the first frame.
  void awake() override;
  void onTriggerEnter(eng::Collider& other) override;

  // Waits one second of game time, then loads level_id.
  eng::Task PlayOneShot();
};

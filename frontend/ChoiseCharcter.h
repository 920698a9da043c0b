#pragma once
// In a level: switches on the two objects of the soldier whose name is
// stored under "CurrentSelectedCharacter", every frame. Objects of other
// soldiers are never switched off by it; a name outside the eight does
// nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class ChoiseCharcter : public eng::Behaviour {
 public:
  // The soldiers in the order their pairs stand in Characters (2k, 2k + 1).
  static constexpr std::array<std::string_view, 8> kNames = {"gunner", "engineer", "flammer", "infantry",
                                                             "medic",  "officer",  "scout",   "sniper"};

  std::string charcterSelectedName;
  std::vector<eng::Ref<eng::SceneObject>> Characters;  // at least 16

  void update() override;
};

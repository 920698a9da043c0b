#pragma once
// The rules of an arena level, on the level manager object beside its wave
// spawner (instantiateEnemies). The level number comes from "actoual_level"
// (written by the level list). Every frame the rules copy the spawner's
// counter; once it reaches the level's target the level is finished:
// "LastLevel" is raised to this level (a replay of a lower level leaves it)
// and `nextlevel` is shown. Nothing leads back from finished to running.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class GM : public eng::Behaviour {
 public:
  // Every object tagged "Enemy1", refreshed every frame.
  std::vector<eng::Ref<eng::SceneObject>> Enemies;
  eng::Ref<eng::SceneObject> nextlevel;  // the level-complete panel
  int Enimey_kill = 0;                   // the spawner's counter, copied every frame
  int kill_to_finish = 0;                // the level's target
  int lastLevel = 0;                     // "LastLevel" as read at start
  int thisLevel = 0;
  int activeLevel = 0;                   // "actoual_level" as read at start

  // The target of a level number: 4 for level 1, else twice the number
  // (saturated to the int range for numbers no level has).
  static int targetFor(int level);

  void start() override;
  void update() override;

  bool finished() const { return Enimey_kill >= kill_to_finish; }
};

#pragma once
// The wave spawner of an arena level, on the level manager object beside
// GM. At start it places one of `weapons` at the weapon point and sets its
// counter to -2; then, every frame, it draws an enemy kind and a spawn point
// (both draws every frame, whether or not an enemy comes of them) and
// creates at most one enemy, facing -z:
//  - main wave, while fewer than `maxEnemy` enemies are alive and the
//    counter is at most the target - 3: at the drawn spawn point;
//  - final wave, while at most one enemy is alive and the counter is at
//    most the target: at the final-wave point.
// Each enemy created raises the counter by one, so a level of target T
// creates T + 3 enemies: T in the main wave and three at the final-wave
// point. GM finishes the level when the counter reaches T.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

class instantiateEnemies : public eng::Behaviour {
 public:
  static constexpr eng::Vec3 kWeaponPoint{-33.69125f, 1.626f, 22.725f};
  static constexpr eng::Vec3 kWeaponEuler{90.00001f, 0, 0};
  static constexpr eng::Vec3 kFinalWavePoint{7, 1, 34};
  static constexpr eng::Vec3 kEnemyEuler{0, 180, 0};

  std::vector<std::string> enemies1;       // enemy templates; one is drawn every frame
  int Enemy_count = 0;                     // "Enemy1" objects in GM's latest list
  int Enimey_kill = 0;                     // the spawn counter
  int finish_enstantiate = 0;              // GM's target
  std::vector<eng::Vec3> Enemy_position;   // spawn points, world space
  int maxEnemy = 0;                        // most enemies alive at once in the main wave
  int thisLevel = 0;
  std::vector<std::string> weapons;        // weapon templates; one is placed at start

  // Enemies alive at once in the main wave: 2 up to level 10, 3 up to 20, then 4.
  static int maxEnemyFor(int level);

  void start() override;
  void update() override;

 private:
  bool reportedEmpty_ = false;
};

/*
 * Spawns at most one enemy a frame, using the level number, target and enemy list it reads from
 * the GM on the same object. GM copies Enimey_kill back and compares it with the target, so the
 * counter ties the two together. Whichever updates first works with the other's values from the
 * frame before.
 */
#include "progress/EnemyWaves.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "progress/GM.h"

int instantiateEnemies::maxEnemyFor(int level) {
  if (level <= 10) return 2;
  if (level <= 20) return 3;
  return 4;
}

void instantiateEnemies::start() {
  if (!weapons.empty()) {
    const int k = eng::random().range(0, static_cast<int>(weapons.size()));
    eng::templates().instantiate(weapons[static_cast<std::size_t>(k)], kWeaponPoint, eng::Quat::euler(kWeaponEuler));
  }
  // With target 4 the main wave runs at counters -2 to 1, four enemies, and the final wave at 2, 3
  // and 4.
  Enimey_kill = -2;
  if (GM* gm = sceneObject().getComponent<GM>()) finish_enstantiate = gm->kill_to_finish;
}

void instantiateEnemies::update() {
  GM* gm = sceneObject().getComponent<GM>();
  if (gm) thisLevel = gm->thisLevel;
  maxEnemy = maxEnemyFor(thisLevel);
  if (gm) finish_enstantiate = gm->kill_to_finish;
  const int e = eng::random().range(0, static_cast<int>(enemies1.size()));
  const int p = eng::random().range(0, static_cast<int>(Enemy_position.size()));
  Enemy_count = gm ? static_cast<int>(gm->Enemies.size()) : 0;

  // In 64 bits: a target near the bottom of the int range must not wrap.
  const std::int64_t counter = Enimey_kill, target = finish_enstantiate;
  const bool mainWave = Enemy_count < maxEnemy && counter <= target - 3;
  // maxEnemy is at least 2, so with at most one enemy alive mainWave can fail only on the counter;
  // the final wave cannot cut in early.
  const bool finalWave = !mainWave && Enemy_count <= 1 && counter <= target;
  if (!mainWave && !finalWave) return;
  if (enemies1.empty() || (mainWave && Enemy_position.empty())) {
    // A level without enemy kinds or spawn points has nothing to create.
    if (!reportedEmpty_) eng::logLine(sceneObject().name() + ": the spawner has no enemy kinds or no spawn points");
    reportedEmpty_ = true;
    return;
  }
  ++Enimey_kill;
  const eng::Vec3 at = mainWave ? Enemy_position[static_cast<std::size_t>(p)] : kFinalWavePoint;
  eng::templates().instantiate(enemies1[static_cast<std::size_t>(e)], at, eng::Quat::euler(kEnemyEuler));
}

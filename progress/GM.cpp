#include "progress/GM.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "progress/EnemyWaves.h"

int GM::targetFor(int level) {
  if (level == 1) return 4;
  // The level number is read from the settings file: twice a number near the
  // ends of the int range saturates instead of overflowing.
  const std::int64_t t = 2 * static_cast<std::int64_t>(level);
  return static_cast<int>(std::clamp<std::int64_t>(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GM::start() {
  Enimey_kill = 0;
  activeLevel = eng::settings().getInt("actoual_level", 0);
  thisLevel = activeLevel;
  // A level always starts running, even when the scene before was left paused.
  eng::time().timeScale = 1;
  lastLevel = eng::settings().getInt("LastLevel", 0);
}

void GM::update() {
  kill_to_finish = targetFor(thisLevel);
  Enemies.clear();
  for (eng::SceneObject* o : eng::engine().findObjectsWithTag("Enemy1")) Enemies.emplace_back(o);
  if (auto* spawner = sceneObject().getComponent<instantiateEnemies>()) Enimey_kill = spawner->Enimey_kill;
  if (Enimey_kill < kill_to_finish) return;

  // Finished: on every later frame too, with the same outcome (the store
  // writes nothing for a value it already holds).
  if (lastLevel <= 0)
    eng::settings().setInt("LastLevel", 1);
  else if (thisLevel >= lastLevel)
    eng::settings().setInt("LastLevel", thisLevel);
  if (eng::SceneObject* panel = nextlevel.get()) panel->setActive(true);
}

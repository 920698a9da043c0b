#include "progress/WinLevel.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

void WinLevel::start() {
  this_level = eng::engine().scenes().activeScene().name;
  last_level = eng::settings().getInt("LastLevel", 0);
  // A scene whose name is not a whole decimal number has no level number to
  // unlock: it keeps 0, so winning it shows the screen and leaves "LastLevel".
  const char* first = this_level.data();
  const char* last = first + this_level.size();
  auto [end, ec] = std::from_chars(first, last, next_level);
  if (ec != std::errc() || end != last) {
    next_level = 0;
    eng::logLine("WinLevel: the scene name '" + this_level + "' is not a level number");
  }
}

void WinLevel::update() {
  last_level = eng::settings().getInt("LastLevel", 0);
  Enemy_Num.clear();
  for (eng::SceneObject* o : eng::engine().findObjectsWithTag("Enemy1")) Enemy_Num.emplace_back(o);
  if (!Enemy_Num.empty()) return;
  if (eng::SceneObject* ui = Win_Ui.get()) ui->setActive(true);
  if (last_level < next_level) eng::settings().setInt("LastLevel", next_level);
}

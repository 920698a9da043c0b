// The drawing pass of the level manager: dresses the generated grids with
// the objects of the theme.
#include "engine/core/Log.h"
#include "generation/LevelManager.h"

eng::Task LevelManager::DrawLevel() {
  if (!levelTheme) {
    eng::logLine("Level manager has no theme: the level is not dressed");
    co_return;
  }
  co_await eng::nextFrame();
  onLevelGenerationComplete.invoke();
}

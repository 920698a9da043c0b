#pragma once
// Where a generated level's player starts: the object tagged "Respawn" (the
// entrance object of the dressed level). A theme whose entrance carries no
// such object still has an entrance cell; the player then starts on that
// cell's tile position, and a log line names the theme's gap.
#include "engine/math/Vec.h"

class LevelManager;

// The start position of the level `manager` has generated; false when the
// level has neither a "Respawn" object nor an entrance cell (`out` is then
// left as it is).
bool levelStartPosition(const LevelManager& manager, eng::Vec3& out);

#pragma once
// The arena levels as a designer lays them out: one arena ground for every
// level (about 64 x 46 units, walled, the start weapon's table in the west
// and the final-wave gate in the north-east), and per level its look, its
// cover, the gates its waves come through, its enemy kinds, its weapons and
// its coins. Levels 6, 12 and 18 are named by their number: their enemies
// stand in the arena from the start and the level is won when none is left.
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace content {

inline constexpr int kArenaLevels = 24;

// The arena's fixed ground, in world units.
namespace arena {
inline constexpr float kMinX = -44, kMaxX = 20, kMinZ = -2, kMaxZ = 44;
inline constexpr eng::Vec3 kPlayerStart{-12, 0, 4};
inline constexpr float kWallHeight = 3.2f;
}  // namespace arena

enum class ArenaLook { Sand, Stone, Night, Lava, Ice };

struct CoverPiece {
  enum class Kind { Crate, Pillar, LowWall, Block } kind;
  eng::Vec3 at;      // on the floor
  eng::Vec3 size;    // width, height, depth
  float yaw = 0;     // degrees
};

struct PlacedEnemy {
  std::string kind;  // an enemy template
  eng::Vec3 at;
  float yaw = 180;
};

struct ArenaDesign {
  int level = 0;
  std::string scene;       // "Level7", or "12" for a level named by its number
  bool numbered = false;   // won when no enemy is left (its enemies stand from the start)
  ArenaLook look = ArenaLook::Sand;
  std::vector<CoverPiece> cover;
  std::vector<eng::Vec3> spawnPoints;    // where the main wave comes in
  std::vector<std::string> enemyKinds;   // enemy templates
  std::vector<std::string> weapons;      // weapon templates; one lies on the table
  std::vector<PlacedEnemy> enemies;      // a numbered level's standing enemies
  std::vector<eng::Vec3> coins;
};

// The 24 levels, index 0 = level 1.
const std::vector<ArenaDesign>& arenaDesigns();
// The design of a scene name, or nullptr.
const ArenaDesign* findArenaDesign(const std::string& scene);

}  // namespace content

#include "content/ArenaDesigns.h"

#include <cmath>

#include "content/ArenaTemplates.h"

namespace content {
namespace {

using eng::Vec3;
using Kind = CoverPiece::Kind;

// The gates in the arena wall where the main wave comes in (a metre up: the
// enemies drop in).
const Vec3 kGates[] = {
    {-32, 1, 41}, {-12, 1, 41}, {-41, 1, 30}, {-41, 1, 10},  // north-west, north, west, west-south
    {17, 1, 16},  {17, 1, 26},  {10, 1, 1},   {-34, 1, 1},   // east, east-north, south-east, south-west
};
constexpr int kGateCount = static_cast<int>(std::size(kGates));

struct Layout {
  std::vector<CoverPiece> cover;
  std::vector<Vec3> coins;  // in the order they are handed out
};

// Four groundplans of cover, each keeping the start, the weapon table and
// the final-wave gate clear, with coins where the cover or the gates make
// them worth a detour.
const Layout& layout(int i) {
  static const Layout layouts[] = {
      // Pillars round a central block.
      {{{Kind::Pillar, {-24, 0, 12}, {1.6f, 4, 1.6f}},
        {Kind::Pillar, {0, 0, 12}, {1.6f, 4, 1.6f}},
        {Kind::Pillar, {-24, 0, 31}, {1.6f, 4, 1.6f}},
        {Kind::Pillar, {0, 0, 29}, {1.6f, 4, 1.6f}},
        {Kind::Block, {-12, 0, 21}, {5, 2, 5}, 45},
        {Kind::Crate, {-6, 0, 35}, {1.4f, 1.4f, 1.4f}, 20},
        {Kind::Crate, {-30, 0, 8}, {1.4f, 1.4f, 1.4f}, -10}},
       {{-12, 0.9f, 27}, {-24, 0.9f, 15}, {0, 0.9f, 15}, {-36, 0.9f, 36}, {12, 0.9f, 8},
        {-12, 0.9f, 38}, {-38, 0.9f, 6}, {13, 0.9f, 22}}},
      // Lanes of low walls.
      {{{Kind::LowWall, {-26, 0, 17}, {1, 1.1f, 14}},
        {Kind::LowWall, {2, 0, 23}, {1, 1.1f, 14}},
        {Kind::LowWall, {-12, 0, 27}, {12, 1.1f, 1}},
        {Kind::LowWall, {-12, 0, 13}, {8, 1.1f, 1}},
        {Kind::Pillar, {-19, 0, 36}, {1.4f, 4, 1.4f}},
        {Kind::Pillar, {-5, 0, 36}, {1.4f, 4, 1.4f}}},
       {{-12, 0.9f, 20}, {-29, 0.9f, 17}, {5, 0.9f, 23}, {-12, 0.9f, 31}, {-38, 0.9f, 38},
        {14, 0.9f, 5}, {-19, 0.9f, 39}, {-38, 0.9f, 14}}},
      // Crate clusters.
      {{{Kind::Crate, {-20, 0, 16}, {1.6f, 1.6f, 1.6f}, 10},
        {Kind::Crate, {-18.4f, 0, 17}, {1.2f, 1.2f, 1.2f}, 35},
        {Kind::Crate, {-4, 0, 26}, {1.6f, 1.6f, 1.6f}, -15},
        {Kind::Crate, {-2.6f, 0, 24.8f}, {1.2f, 1.2f, 1.2f}, 5},
        {Kind::Crate, {-28, 0, 32}, {1.6f, 1.6f, 1.6f}, 25},
        {Kind::Crate, {6, 0, 10}, {1.6f, 1.6f, 1.6f}, -30},
        {Kind::Crate, {-14, 0, 34}, {1.8f, 1.8f, 1.8f}, 0},
        {Kind::Block, {-10, 0, 18}, {3, 1.2f, 2}, 0}},
       {{-19, 0.9f, 19}, {-3, 0.9f, 28}, {-30, 0.9f, 34}, {8, 0.9f, 12}, {-14, 0.9f, 37},
        {-10, 0.9f, 15}, {15, 0.9f, 30}, {-40, 0.9f, 24}}},
      // A fort of four blocks in the middle.
      {{{Kind::Block, {-17, 0, 17}, {3, 2, 3}},
        {Kind::Block, {-7, 0, 17}, {3, 2, 3}},
        {Kind::Block, {-17, 0, 27}, {3, 2, 3}},
        {Kind::Block, {-7, 0, 27}, {3, 2, 3}},
        {Kind::Pillar, {-38, 0, 40}, {1.6f, 4, 1.6f}},
        {Kind::Pillar, {14, 0, 40}, {1.6f, 4, 1.6f}},
        {Kind::Pillar, {14, 0, 4}, {1.6f, 4, 1.6f}},
        {Kind::Pillar, {-38, 0, 4}, {1.6f, 4, 1.6f}}},
       {{-12, 0.9f, 22}, {-17, 0.9f, 20.5f}, {-7, 0.9f, 23.5f}, {-35, 0.9f, 37}, {11, 0.9f, 37},
        {11, 0.9f, 7}, {-35, 0.9f, 7}, {-12, 0.9f, 33}}},
  };
  return layouts[i % 4];
}

// Who comes at the player, by level.
std::vector<std::string> enemyKindsFor(int level) {
  if (level <= 4) return {kArenaRobot};
  if (level <= 10) return {kArenaRobot, kArenaRobot, kArenaRunner};
  if (level <= 16) return {kArenaRobot, kArenaRunner, kArenaBrute};
  return {kArenaRunner, kArenaBrute, kArenaBrute, kArenaRobot};
}

std::vector<std::string> weaponsFor(int level) {
  if (level <= 2) return {kArenaRifle};
  if (level <= 8) return {kArenaRifle, kArenaShotgun};
  return {kArenaRifle, kArenaShotgun, kArenaLauncher};
}

// A level named by its number: its enemies stand in a ring round the
// middle, facing it.
std::vector<PlacedEnemy> standingEnemies(int level) {
  const std::vector<std::string> kinds = enemyKindsFor(level);
  const int count = 4 + level / 3;
  std::vector<PlacedEnemy> out;
  const Vec3 middle{-12, 0, 24};
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const Vec3 at{middle.x + 17 * std::sin(a), 0, middle.z + 14 * std::cos(a)};
    const float yaw = std::atan2(middle.x - at.x, middle.z - at.z) * 57.29578f;
    out.push_back({kinds[static_cast<std::size_t>(i) % kinds.size()], at, yaw});
  }
  return out;
}

ArenaDesign design(int level) {
  ArenaDesign d;
  d.level = level;
  d.numbered = level % 6 == 0 && level < kArenaLevels;
  d.scene = d.numbered ? std::to_string(level) : "Level" + std::to_string(level);
  d.look = static_cast<ArenaLook>((level - 1) % 5);
  const Layout& l = layout(level - 1);
  d.cover = l.cover;
  // Three gates at first, one more every six levels, going round the wall.
  const int gates = 3 + (level - 1) / 6;
  for (int g = 0; g < gates; ++g) d.spawnPoints.push_back(kGates[(3 * level + 5 * g) % kGateCount]);
  d.enemyKinds = enemyKindsFor(level);
  d.weapons = weaponsFor(level);
  if (d.numbered) d.enemies = standingEnemies(level);
  const std::size_t coins = 4 + static_cast<std::size_t>((level - 1) / 6);
  d.coins.assign(l.coins.begin(), l.coins.begin() + static_cast<long>(std::min(coins, l.coins.size())));
  return d;
}

}  // namespace

const std::vector<ArenaDesign>& arenaDesigns() {
  static const std::vector<ArenaDesign> designs = [] {
    std::vector<ArenaDesign> out;
    for (int level = 1; level <= kArenaLevels; ++level) out.push_back(design(level));
    return out;
  }();
  return designs;
}

const ArenaDesign* findArenaDesign(const std::string& scene) {
  for (const ArenaDesign& d : arenaDesigns())
    if (d.scene == scene) return &d;
  return nullptr;
}

}  // namespace content

/*
 * Paints the small menu pictures in code and keeps each one after its first use. A request enters
 * through picture, which checks the name against pictureNames, looks in its map and on a miss
 * calls draw. There the branch for the name layers shapes, later ones covering earlier ones, with
 * row 0 at the top. A new picture needs both an entry in pictureNames and a branch in draw.
 */
#include "content/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace content {
namespace {

constexpr int kW = 64, kH = 36;

using eng::Color;
using eng::Sprite;

// Alpha comes out as 1 whatever a and b hold; t is not clamped, so callers keep it within 0 to 1.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Private draws, so that making a picture never moves the global generator.
struct Dice {
  std::uint32_t s;
  // The shifts in below would leave a state of 0 at 0 for good. The odd factor gives different
  // seeds different states.
  explicit Dice(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  // Gives 0 to n - 1; n must be above 0. Each call moves the state on, so an extra draw changes
  // whatever is drawn after it.
  int below(int n) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<int>(s % static_cast<std::uint32_t>(n));
  }
};

// With groundY 20, row 19 gets 19 / 19, the full horizon colour, and row 20 starts at groundFar;
// the last row stops 15 / 16 of the way to ground. The max keeps groundY 1 from dividing by 0.
void sky(Sprite& p, Color top, Color horizon, int groundY, Color ground, Color groundFar) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (y < groundY)
        p.set(x, y, mix(top, horizon, static_cast<float>(y) / static_cast<float>(std::max(1, groundY - 1))));
      else
        p.set(x, y, mix(groundFar, ground, static_cast<float>(y - groundY) / static_cast<float>(p.height - groundY)));
    }
}

// Measures from pixel centres, so whole-number cx and cy lie between pixels: radius 1.5 at (12,
// 10) fills just the 2 by 2 block from (11, 9).
void disc(Sprite& p, float cx, float cy, float r, Color c) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) p.set(x, y, c);
}

// A standing figure, feet at (x, y): head, body, legs.
void figure(Sprite& p, int x, int y, Color body, Color head = {0.93f, 0.80f, 0.66f, 1}) {
  // y is the row below the feet: with y 34 the legs fill rows 32 and 33, the body 28 to 31, the
  // head 26 and 27.
  p.fillRect(x - 1, y - 2, 1, 2, body);
  p.fillRect(x + 1, y - 2, 1, 2, body);
  p.fillRect(x - 1, y - 6, 3, 4, body);
  p.fillRect(x, y - 8, 1, 2, head);
}

void arena(Sprite& p, Color skyTop, Color skyLow, Color ground, Color wall, std::uint32_t seed) {
  sky(p, skyTop, skyLow, 20, ground, mix(ground, skyLow, 0.3f));
  Dice d(seed);
  // The ring wall with gaps, and pillars along it.
  p.fillRect(0, 16, kW, 5, wall);
  for (int x = 2; x < kW; x += 9) p.fillRect(x, 11, 3, 10, mix(wall, {1, 1, 1, 1}, 0.2f));
  for (int i = 0; i < 5; ++i) figure(p, 8 + d.below(48), 26 + d.below(8), {0.55f, 0.56f, 0.60f, 1}, {0.8f, 0.2f, 0.2f, 1});
  figure(p, 32, 34, {0.28f, 0.45f, 0.30f, 1});
}

void dungeonMap(Sprite& p, Color floor, Color wall, std::uint32_t seed) {
  p.fillRect(0, 0, kW, kH, wall);
  Dice d(seed);
  int px = 6, py = 6;
  for (int i = 0; i < 7; ++i) {
    int w = 6 + d.below(8), h = 4 + d.below(6);
    // Leaves a rim of wall: at w 13, x runs from 2 to 48, so the room ends at column 60 at most.
    int x = 2 + d.below(kW - w - 4), y = 2 + d.below(kH - h - 4);
    p.fillRect(x, y, w, h, floor);
    int cx = x + w / 2, cy = y + h / 2;
    // An L-shaped corridor, along the previous centre's row and then the new centre's column,
    // joins each room to the one before; min and max allow for either direction.
    for (int k = std::min(px, cx); k <= std::max(px, cx); ++k) p.fillRect(k, py, 1, 2, floor);
    for (int k = std::min(py, cy); k <= std::max(py, cy); ++k) p.fillRect(cx, k, 2, 1, floor);
    px = cx;
    py = cy;
  }
  p.fillRect(px - 1, py - 1, 3, 3, {0.35f, 0.85f, 0.40f, 1});
}

Sprite draw(const std::string& name) {
  Sprite p(name, kW, kH);
  const Color stone{0.45f, 0.43f, 0.40f, 1};
  if (name == "arena_sand") {
    arena(p, {0.45f, 0.65f, 0.90f, 1}, {0.90f, 0.85f, 0.70f, 1}, {0.85f, 0.72f, 0.45f, 1}, {0.70f, 0.55f, 0.35f, 1}, 1);
    disc(p, 52, 6, 3.5f, {1, 0.95f, 0.7f, 1});
  } else if (name == "arena_stone") {
    arena(p, {0.50f, 0.58f, 0.68f, 1}, {0.80f, 0.82f, 0.85f, 1}, {0.52f, 0.52f, 0.50f, 1}, stone, 2);
  } else if (name == "arena_night") {
    arena(p, {0.05f, 0.06f, 0.16f, 1}, {0.22f, 0.20f, 0.38f, 1}, {0.20f, 0.24f, 0.22f, 1}, {0.25f, 0.25f, 0.32f, 1}, 3);
    disc(p, 12, 6, 3, {0.92f, 0.92f, 0.85f, 1});
  } else if (name == "arena_lava") {
    arena(p, {0.25f, 0.08f, 0.06f, 1}, {0.80f, 0.35f, 0.12f, 1}, {0.30f, 0.20f, 0.18f, 1}, {0.20f, 0.14f, 0.12f, 1}, 4);
    for (int x = 0; x < kW; x += 7) p.fillRect(x, 23 + (x % 3), 4, 1, {1, 0.55f, 0.1f, 1});
  } else if (name == "arena_ice") {
    arena(p, {0.55f, 0.75f, 0.95f, 1}, {0.92f, 0.96f, 1, 1}, {0.85f, 0.92f, 0.97f, 1}, {0.65f, 0.78f, 0.88f, 1}, 5);
  } else if (name == "dungeon_run") {
    dungeonMap(p, {0.62f, 0.58f, 0.50f, 1}, {0.16f, 0.14f, 0.13f, 1}, 7);
    figure(p, 10, 12, {0.28f, 0.45f, 0.30f, 1});
  } else if (name == "top_down") {
    dungeonMap(p, {0.40f, 0.62f, 0.42f, 1}, {0.10f, 0.18f, 0.12f, 1}, 11);
    disc(p, 12, 10, 1.5f, {0.95f, 0.85f, 0.25f, 1});
  } else if (name == "world") {
    sky(p, {0.40f, 0.62f, 0.92f, 1}, {0.85f, 0.90f, 0.95f, 1}, 22, {0.35f, 0.60f, 0.30f, 1}, {0.55f, 0.70f, 0.45f, 1});
    // Each row up starts one column further right and is two narrower: i = 0 fills columns 38 to
    // 63 on row 22, i = 12 columns 50 and 51 on row 10.
    for (int i = 0; i < 13; ++i) p.fillRect(38 + i, 22 - i, std::max(1, 26 - 2 * i), 1, {0.85f, 0.75f, 0.45f, 1});
    for (int h = 0; h < 3; ++h) {
      int x = 4 + h * 11;
      p.fillRect(x, 17, 8, 6, {0.85f, 0.80f, 0.70f, 1});
      for (int k = 0; k < 4; ++k) p.fillRect(x + k, 16 - k, 8 - 2 * k, 1, {0.65f, 0.25f, 0.20f, 1});
      p.fillRect(x + 3, 20, 2, 3, {0.35f, 0.22f, 0.15f, 1});
    }
    figure(p, 30, 31, {0.28f, 0.45f, 0.30f, 1});
  } else if (name == "weapons") {
    sky(p, {0.20f, 0.20f, 0.24f, 1}, {0.35f, 0.35f, 0.40f, 1}, 28, {0.30f, 0.28f, 0.26f, 1}, {0.36f, 0.34f, 0.30f, 1});
    const Color bodies[] = {{0.6f, 0.3f, 0.25f, 1}, {0.3f, 0.4f, 0.6f, 1}, {0.5f, 0.5f, 0.3f, 1},
                            {0.4f, 0.55f, 0.4f, 1}, {0.55f, 0.45f, 0.6f, 1}};
    for (int i = 0; i < 5; ++i) {
      int x = 8 + i * 12;
      figure(p, x, 31, bodies[i]);
      p.fillRect(x + 2, 18 + i % 2, 1, 10, {0.8f, 0.8f, 0.82f, 1});
    }
  } else if (name == "playground") {
    sky(p, {0.55f, 0.70f, 0.90f, 1}, {0.90f, 0.92f, 0.95f, 1}, 18, {0.55f, 0.58f, 0.52f, 1}, {0.65f, 0.66f, 0.62f, 1});
    // Each step starts one row higher and is one taller, so all of them end on row 30.
    for (int i = 0; i < 10; ++i) p.fillRect(4 + i * 2, 30 - i, 2, i + 1, {0.80f, 0.55f, 0.30f, 1});
    p.fillRect(40, 24, 7, 7, {0.70f, 0.55f, 0.30f, 1});
    p.fillRect(49, 27, 5, 5, {0.70f, 0.55f, 0.30f, 1});
    figure(p, 32, 32, {0.28f, 0.45f, 0.30f, 1});
  } else if (name == "viewer") {
    dungeonMap(p, {0.70f, 0.72f, 0.76f, 1}, {0.30f, 0.36f, 0.46f, 1}, 23);
    for (int i = 0; i < 6; ++i) p.set(56 + i % 3, 4 + i / 3, {1, 1, 1, 1});
  } else if (name == "test_scenes") {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        p.set(x, y, ((x / 8 + y / 6) % 2) ? Color{0.30f, 0.32f, 0.40f, 1} : Color{0.45f, 0.48f, 0.58f, 1});
    p.fillRect(14, 12, 12, 12, {0.95f, 0.75f, 0.25f, 1});
    p.fillRect(38, 12, 12, 12, {0.35f, 0.70f, 0.90f, 1});
  } else if (name == "loading") {
    sky(p, {0.08f, 0.09f, 0.14f, 1}, {0.20f, 0.22f, 0.32f, 1}, 26, {0.14f, 0.13f, 0.14f, 1}, {0.18f, 0.18f, 0.2f, 1});
    for (int i = 0; i < 6; ++i) p.fillRect(6 + i * 10, 12 + (i % 2) * 3, 3, 14, {0.32f, 0.32f, 0.40f, 1});
    figure(p, 32, 33, {0.28f, 0.45f, 0.30f, 1});
  } else if (name == "menu") {
    sky(p, {0.10f, 0.12f, 0.20f, 1}, {0.45f, 0.30f, 0.30f, 1}, 24, {0.15f, 0.14f, 0.16f, 1}, {0.25f, 0.22f, 0.24f, 1});
    disc(p, 32, 24, 8, {0.95f, 0.55f, 0.25f, 1});
    // Repaints the ground over the disc's lower half, leaving a half sun on the horizon.
    p.fillRect(0, 24, kW, 12, {0.15f, 0.14f, 0.16f, 1});
  }
  return p;
}

}  // namespace

const std::vector<std::string>& pictureNames() {
  static const std::vector<std::string> names = {
      "arena_sand", "arena_stone", "arena_night", "arena_lava", "arena_ice", "dungeon_run", "top_down",
      "world",      "weapons",     "playground",  "viewer",     "test_scenes", "loading",   "menu",
  };
  return names;
}

bool hasPicture(const std::string& name) {
  const auto& n = pictureNames();
  return std::find(n.begin(), n.end(), name) != n.end();
}

eng::SpritePtr picture(const std::string& name) {
  static std::map<std::string, eng::SpritePtr> made;
  // Must come before made[name], which would insert an empty slot for an unknown name.
  if (!hasPicture(name)) return nullptr;
  auto& slot = made[name];
  // The map keeps its own share, so the sprite stays alive after callers drop theirs.
  if (!slot) slot = std::make_shared<const Sprite>(draw(name));
  return slot;
}

}  // namespace content

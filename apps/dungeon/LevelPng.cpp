/*
 * Draws a level as an RGB picture seen from above, one square of cellPixels by cellPixels for each
 * grid cell, and writes it to a stream as PNG. writePng first holds the size against
 * kMaxPngPixels, and largestCellPixels supplies the cell size to suggest on a refusal. It then
 * fills one pixel buffer, cells first and the entrance and exit rings after them, since later
 * pixels overwrite earlier ones, and encodes the result.
 */
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "apps/dungeon/LevelOutput.h"

namespace dungeon {
namespace {
struct Rgb {
  std::uint8_t r, g, b;
};

// The addon is looked up first, so it hides the floor under it: a Door on StandardRoom gives {200,
// 40, 160}. An addon not listed here leaves the colour to the floor.
Rgb colourOf(TileType floor, TileType addon) {
  switch (addon) {
    case TileType::PermanentObstacle: return {90, 60, 40};
    case TileType::TemporaryObstacle: return {170, 120, 60};
    case TileType::Wall: return {60, 60, 70};
    case TileType::Wall_Internal: return {110, 110, 125};
    case TileType::Door: return {200, 40, 160};
    case TileType::HallwayDoor: return {150, 70, 190};
    default: break;
  }
  switch (floor) {
    case TileType::MainRoom: return {70, 130, 200};
    case TileType::MainRoom_Center: return {40, 90, 160};
    case TileType::StandardRoom: return {90, 180, 110};
    case TileType::StandardRoom_Center: return {50, 130, 70};
    case TileType::Hallway: return {215, 200, 150};
    case TileType::Entrance: return {40, 220, 40};
    case TileType::Exit: return {230, 40, 40};
    default: return {20, 20, 24};
  }
}
}  // namespace

int largestCellPixels(int xSize, int ySize) {
  if (xSize <= 0 || ySize <= 0) return 0;
  long long cp = 1;
  while (static_cast<long long>(xSize) * ySize * (cp + 1) * (cp + 1) <= kMaxPngPixels) ++cp;
  // The loop starts at 1 without testing it, so that size is settled here, and 0 means that none
  // fits. Were the limit 20000, a 100 x 50 grid would give 2, as 3 needs 45000 pixels.
  return static_cast<long long>(xSize) * ySize <= kMaxPngPixels ? static_cast<int>(cp) : 0;
}

bool writePng(std::ostream& out, const LevelManager& lm, const LevelBuilder_01& builder, int cellPixels,
              std::string& error) {
  const long long w = static_cast<long long>(lm.xSize) * cellPixels, h = static_cast<long long>(lm.ySize) * cellPixels;
  if (w <= 0 || h <= 0 || w * h > kMaxPngPixels) {
    const int fits = largestCellPixels(lm.xSize, lm.ySize);
    error = "the picture would be " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
            std::to_string(kMaxPngPixels) + "; " +
            (fits > 0 ? "use --cell-pixels " + std::to_string(fits) + " or less"
                      : "the level of " + std::to_string(lm.xSize) + " x " + std::to_string(lm.ySize) +
                            " cells is too large for a picture");
    return false;
  }
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 3));
  auto put = [&](long long x, long long y, Rgb c) {
    // Cells stay inside the picture, but a ring near its border reaches past it and is clipped
    // here.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::size_t i = static_cast<std::size_t>((y * w + x) * 3);
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
  };
  for (int gx = 0; gx < lm.xSize; ++gx)
    for (int gy = 0; gy < lm.ySize; ++gy) {
      Rgb c = colourOf(lm.levelGrid(gx, gy), lm.levelAddonGrid(gx, gy));
      // Row 0 of the picture is the highest grid row.
      long long top = static_cast<long long>(lm.ySize - 1 - gy) * cellPixels;
      for (int dy = 0; dy < cellPixels; ++dy)
        for (int dx = 0; dx < cellPixels; ++dx) {
          // Darkening the top row and left column is enough for a full grid, as the neighbours
          // draw the other two sides. At 8 pixels a cell that is 15 of 64 pixels, with 200
          // becoming 150; below 4 pixels the lines would swamp the colour.
          bool edge = cellPixels >= 4 && (dx == 0 || dy == 0);
          Rgb shade = edge ? Rgb{static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
                                 static_cast<std::uint8_t>(c.b * 3 / 4)}
                           : c;
          put(static_cast<long long>(gx) * cellPixels + dx, top + dy, shade);
        }
    }
  // Entrance and exit get a ring three cells wide, so they show at any scale.
  auto ring = [&](Coord c, Rgb colour) {
    if (c.x < 0 || c.y < 0 || c.x >= lm.xSize || c.y >= lm.ySize) return;
    long long cx = static_cast<long long>(c.x) * cellPixels + cellPixels / 2;
    long long cy = static_cast<long long>(lm.ySize - 1 - c.y) * cellPixels + cellPixels / 2;
    // At 8 pixels a cell r is 13, and the band covers distances 12 to 14 from the centre, compared
    // as squares to avoid a root.
    long long r = static_cast<long long>(cellPixels) * 3 / 2 + 1;
    for (long long y = cy - r - 1; y <= cy + r + 1; ++y)
      for (long long x = cx - r - 1; x <= cx + r + 1; ++x) {
        long long d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 >= (r - 1) * (r - 1) && d2 <= (r + 1) * (r + 1)) put(x, y, colour);
      }
  };
  ring(builder.entranceCoord, {255, 255, 255});
  ring(builder.exitCoord, {255, 230, 0});
  // Encoded in memory and handed to the stream, whose writes are checked.
  auto sink = [](void* context, void* data, int size) {
    static_cast<std::ostream*>(context)->write(static_cast<const char*>(data), size);
  };
  // A zero result means the encoding failed; a failed write shows in the state of the stream
  // instead.
  if (!stbi_write_png_to_func(sink, &out, static_cast<int>(w), static_cast<int>(h), 3, px.data(),
                              static_cast<int>(w * 3))) {
    error = "the picture could not be encoded";
    return false;
  }
  return true;
}

}  // namespace dungeon

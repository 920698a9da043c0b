#pragma once
// A small picture for UI images: a grid of colours, top row first, drawn
// stretched over the image's rectangle (each cell a filled rectangle, runs of
// one colour merged), tinted by the image's colour. The greybox UI makes its
// pictures in code, so a sprite is a few thousand cells at most.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;  // width * height, row by row from the top

  Sprite() = default;
  Sprite(std::string n, int w, int h, Color fill = {0, 0, 0, 1})
      : name(std::move(n)), width(w > 0 ? w : 0), height(h > 0 ? h : 0),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  const Color& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Cells outside the grid are left alone.
  void set(int x, int y, const Color& c) {
    if (contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = c;
  }
  void fillRect(int x, int y, int w, int h, const Color& c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, c);
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng

#pragma once
// A 2D array indexed [x, y], stored column by column (x outer, y inner).
// Booleans are stored one per byte (no packed vector<bool>), so cells can be
// referenced.
#include <cassert>
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

template <class T>
class Grid {
 public:
  using Cell = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;

  Grid() = default;
  Grid(int xSize, int ySize, T fill)
      : xSize_(xSize), ySize_(ySize), cells_(static_cast<std::size_t>(xSize) * static_cast<std::size_t>(ySize), static_cast<Cell>(fill)) {}

  int xSize() const { return xSize_; }
  int ySize() const { return ySize_; }
  bool empty() const { return cells_.empty(); }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < xSize_ && y < ySize_; }

  Cell& operator()(int x, int y) {
    assert(inside(x, y));
    return cells_[index(x, y)];
  }
  const Cell& operator()(int x, int y) const {
    assert(inside(x, y));
    return cells_[index(x, y)];
  }
  void fill(T v) { std::fill(cells_.begin(), cells_.end(), static_cast<Cell>(v)); }
  // Makes this a new xSize x ySize grid of `fill`, in the storage it has
  // when that is large enough.
  void assign(int xSize, int ySize, T fill) {
    xSize_ = xSize;
    ySize_ = ySize;
    cells_.assign(static_cast<std::size_t>(xSize) * static_cast<std::size_t>(ySize), static_cast<Cell>(fill));
  }
  const std::vector<Cell>& cells() const { return cells_; }
  // The cells in storage order: (x, y) at x * ySize() + y.
  Cell* data() { return cells_.data(); }
  const Cell* data() const { return cells_.data(); }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(ySize_) + static_cast<std::size_t>(y);
  }
  int xSize_ = 0;
  int ySize_ = 0;
  std::vector<Cell> cells_;
};

#pragma once
// A 2D array indexed [x, y], stored column by column (x outer, y inner).
// Booleans are stored one per byte (no packed vector<bool>), so cells can be
// referenced.
//
// A grid filled with zero bytes (Empty, false, 0) takes fresh storage from
// calloc, which for a large grid hands out pages the system maps only when
// they are first written: the mostly empty grids of a large level then hold
// memory only where rooms and hallways lie. Reading an unwritten page costs
// no memory either.
#include <cassert>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

template <class T>
class Grid {
 public:
  using Cell = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;
  static_assert(std::is_trivially_copyable_v<Cell>, "cells are copied and zeroed as bytes");

  Grid() = default;
  Grid(int xSize, int ySize, T fill) { assign(xSize, ySize, fill); }
  Grid(const Grid& o) : xSize_(o.xSize_), ySize_(o.ySize_) {
    reserveFresh(o.size_, false);
    size_ = o.size_;
    if (size_) std::memcpy(cells_.get(), o.cells_.get(), size_ * sizeof(Cell));
  }
  Grid(Grid&& o) noexcept { swap(o); }
  Grid& operator=(const Grid& o) {
    if (this != &o) {
      Grid copy(o);
      swap(copy);
    }
    return *this;
  }
  Grid& operator=(Grid&& o) noexcept {
    Grid taken(std::move(o));
    swap(taken);
    return *this;
  }
  ~Grid() = default;
  void swap(Grid& o) noexcept {
    std::swap(xSize_, o.xSize_);
    std::swap(ySize_, o.ySize_);
    std::swap(size_, o.size_);
    std::swap(capacity_, o.capacity_);
    std::swap(cells_, o.cells_);
  }
  friend void swap(Grid& a, Grid& b) noexcept { a.swap(b); }

  int xSize() const { return xSize_; }
  int ySize() const { return ySize_; }
  bool empty() const { return size_ == 0; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < xSize_ && y < ySize_; }

  Cell& operator()(int x, int y) {
    assert(inside(x, y));
    return cells_[index(x, y)];
  }
  const Cell& operator()(int x, int y) const {
    assert(inside(x, y));
    return cells_[index(x, y)];
  }
  void fill(T v) { std::fill_n(cells_.get(), size_, static_cast<Cell>(v)); }
  // Makes this a new xSize x ySize grid of `fill`, in the storage it has
  // when that is large enough.
  void assign(int xSize, int ySize, T fill) {
    const std::size_t n = static_cast<std::size_t>(xSize) * static_cast<std::size_t>(ySize);
    const Cell value = static_cast<Cell>(fill);
    const bool zero = isZero(value);
    xSize_ = xSize;
    ySize_ = ySize;
    if (n > capacity_) {
      reserveFresh(n, zero);
      size_ = n;
      if (!zero) std::fill_n(cells_.get(), n, value);
    } else {
      size_ = n;
      std::fill_n(cells_.get(), n, value);
    }
  }
  // The cells in storage order: (x, y) at x * ySize() + y.
  std::span<const Cell> cells() const { return {cells_.get(), size_}; }
  Cell* data() { return cells_.get(); }
  const Cell* data() const { return cells_.get(); }

 private:
  struct Free {
    void operator()(Cell* p) const { std::free(p); }
  };
  static bool isZero(const Cell& v) {
    const Cell zero{};
    return std::memcmp(&v, &zero, sizeof(Cell)) == 0;
  }
  // New storage for n cells, zeroed when asked (by calloc, without touching
  // fresh pages), the old storage released first.
  void reserveFresh(std::size_t n, bool zeroed) {
    cells_.reset();
    capacity_ = 0;
    if (n == 0) return;
    void* p = zeroed ? std::calloc(n, sizeof(Cell)) : std::malloc(n * sizeof(Cell));
    if (!p) throw std::bad_alloc();
    cells_.reset(static_cast<Cell*>(p));
    capacity_ = n;
  }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(ySize_) + static_cast<std::size_t>(y);
  }
  int xSize_ = 0;
  int ySize_ = 0;
  std::size_t size_ = 0, capacity_ = 0;
  std::unique_ptr<Cell[], Free> cells_;
};

#include "generation/WordInteriorTries.h"

#include <array>
#include <cstring>

#include "engine/core/Random.h"
#include "generation/AroundCell.h"
#include "generation/Utility.h"

namespace generation {
namespace {

// The cells of an interior in storage order, for the shuffle to start from.
constexpr std::array<unsigned char, 64> kInOrder = [] {
  std::array<unsigned char, 64> t{};
  for (int i = 0; i < 64; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  return t;
}();

// The bits x * H of every column x that starts within a word, by H.
constexpr std::array<std::uint64_t, 64> kColumnStarts = [] {
  std::array<std::uint64_t, 64> t{};
  for (int h = 1; h < 64; ++h)
    for (int at = 0; at < 64; at += h) t[static_cast<std::size_t>(h)] |= std::uint64_t(1) << at;
  return t;
}();

class WordInterior {
 public:
  WordInterior(int w, int h) : H(h) {
    const int cells = w * h;
    all_ = cells == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << cells) - 1;
    bottom_ = kColumnStarts[static_cast<std::size_t>(H)] & all_;
    top_ = bottom_ << (H - 1);
  }

  std::uint64_t all() const { return all_; }

  // An obstacle on cell c keeps the free cells `rest` (the free floor, in
  // one piece, without c) joined: settled from the eight cells around c
  // when its free sides are joined through them, otherwise further round.
  bool staysJoined(std::uint64_t rest, int c) const {
    const unsigned pattern = around(rest, c);
    return sidesJoinedAround(pattern) || joinedFurther(rest, c, pattern);
  }

 private:
  // The 3 x 3 pattern of the cells around c (AroundCell.h) from the free
  // cells `rest`: its three columns read from bit c - H - 1 on, then a row
  // of it outside the interior's columns cleared (it would read the next
  // column's other end).
  unsigned around(std::uint64_t rest, int c) const {
    unsigned pattern;
    if (H <= 30) {
      // The pattern fits in a word: the cells below bit 0 read as zeros, and
      // what the shift up loses lies past the pattern.
      const int from = c - H - 1;
      // Both shifts from one selection (by + from is 0 or -from): a cell of
      // the first column would otherwise take a branch of its own.
      const int by = from > 0 ? from : 0;
      pattern = threeColumns((rest >> by) << (by - from));
    } else {
      using Window = unsigned __int128;
      pattern = threeColumns((Window(rest) << (H + 1)) >> c);
    }
    return pattern & ~(static_cast<unsigned>((bottom_ >> c) & 1) * 0x49u | static_cast<unsigned>((top_ >> c) & 1) * 0x124u);
  }

  // The 3 x 3 pattern from the cells read from bit c - H - 1 on (at bit 0):
  // three cells of each of the three columns.
  template <class Cells>
  unsigned threeColumns(Cells cells) const {
    return static_cast<unsigned>(cells & 7) | static_cast<unsigned>((cells >> H) & 7) << 3 |
           static_cast<unsigned>((cells >> (2 * H)) & 7) << 6;
  }

  // The cells beside those of m along either axis, and m itself.
  std::uint64_t grow(std::uint64_t m) const {
    return (m | ((m & ~top_) << 1) | ((m & ~bottom_) >> 1) | (m << H) | (m >> H)) & all_;
  }

  // The floor grown from one free side of c meets every other one. With
  // two runs of free sides round c, the floor grows from both runs at once
  // until the two meet or one of them stops: about half the steps when they
  // meet, and as many as the smaller part has when they do not.
  bool joinedFurther(std::uint64_t rest, int c, unsigned pattern) const {
    const std::uint64_t cell = std::uint64_t(1) << c;
    const std::uint64_t targets = grow(cell) & rest;
    if (const unsigned run = firstOfTwoRuns(pattern)) {
      // The run's sides, bit i for side i of (0, 1), (1, 0), (0, -1), (-1, 0).
      auto side = [&](unsigned i, std::uint64_t at) { return at & (std::uint64_t(0) - ((run >> i) & 1)); };
      std::uint64_t a = side(0, cell << 1) | side(1, cell << H) | side(2, cell >> 1) | side(3, cell >> H);
      std::uint64_t b = targets & ~a;
      for (;;) {
        const std::uint64_t grownA = grow(a) & rest, grownB = grow(b) & rest;
        if (grownA & grownB) return true;
        if ((grownA == a) | (grownB == b)) return false;
        a = grownA;
        b = grownB;
      }
    }
    std::uint64_t reach = targets & (~targets + 1);  // the lowest of them
    for (;;) {
      const std::uint64_t grown = grow(reach) & rest;
      if ((grown & targets) == targets) return true;
      if (grown == reach) return false;
      reach = grown;
    }
  }

  const int H;
  std::uint64_t all_ = 0, bottom_ = 0, top_ = 0;  // every cell; those at y = 0; those at y = H - 1
};

}  // namespace

std::uint64_t wordInteriorTries(int W, int H, std::uint64_t guarded, int tries, int seed) {
  const WordInterior interior(W, H);
  const int cells = W * H;
  std::array<unsigned char, 64> order = kInOrder;
  eng::Random rng(seed);
  // Step i of the shuffle fixes cell i; the last one is fixed by the others.
  const int steps = tries < cells - 1 ? tries : cells - 1;
  for (int i = 0; i < steps; ++i) Utility::ShuffleStep(order.data(), i, cells, rng);
  std::uint64_t free = interior.all();
  for (int i = 0; i < tries; ++i) {
    const int c = order[static_cast<std::size_t>(i)];
    const std::uint64_t rest = free & ~(std::uint64_t(1) << c);
    // A branch, guessed "kept" (nine tries in ten): the next try's test can
    // start at once, where arithmetic would make it wait for this one's.
    if (!((guarded >> c) & 1) && interior.staysJoined(rest, c)) free = rest;
  }
  return interior.all() & ~free;
}

}  // namespace generation

#include "generation/ColumnFlood.h"

#include <algorithm>
#include <bit>

#include "generation/GridBits.h"

namespace generation {
namespace {

// Cells y0 .. y0 + n - 1 (n at most 64) of column x of an xs x ys grid
// stored column by column, as bits set where a step may enter.
std::uint64_t passableBits(const TileType* grid, int xs, int ys, int x, int y0, int n) {
  const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(ys) + static_cast<std::size_t>(y0);
  const auto readable = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys) - at, 128));
  const std::uint64_t column = n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
  return ~kindBits<kBlockingKinds>(grid + at, n, readable) & column;
}

}  // namespace

void openColumnWords(const Grid<TileType>& level, std::vector<std::uint64_t>& blocking, std::uint64_t* out) {
  // The blocking cells of the whole grid, in storage order, 64 to a word,
  // and each column's run of bits cut out of them: testing whole words of
  // cells costs less than a part word at the end of every column.
  const TileType* kind = level.data();
  const int xs = level.xSize(), ys = level.ySize();
  const std::size_t cells = static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys);
  blocking.resize(wordsForCells(cells));
  std::size_t at = 0, k = 0;
  for (; at + 64 <= cells; at += 64, ++k) blocking[k] = kindBits64<kBlockingKinds>(kind + at);
  if (at < cells) blocking[k] = kindBits<kBlockingKinds>(kind + at, static_cast<int>(cells - at), static_cast<int>(cells - at));
  // Words past the grid's last cell are not written: what the last column
  // reads of them lies above its cells and is masked off.
  const std::uint64_t column = ys >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << ys) - 1;
  for (int x = 0; x < xs; ++x)
    out[x] = ~bitsFrom(blocking, static_cast<std::size_t>(x) * static_cast<std::size_t>(ys), ys) & column;
}

void ColumnFlood::setUp(const Grid<TileType>& level, Coord start) {
  xs_ = level.xSize();
  ys_ = level.ySize();
  words_ = std::max(1, (ys_ + 63) / 64);
  const std::size_t words = static_cast<std::size_t>(words_);
  const std::size_t columns = static_cast<std::size_t>(xs_) + 2;
  passable_.assign(columns * words, 0);
  reached_.assign(columns * words, 0);
  pending_.assign((columns + 63) / 64, 0);
  const TileType* kind = level.data();
  if (words_ == 1) {
    openColumnWords(level, blocking_, passable_.data() + 1);
  } else {
    for (int x = 0; x < xs_; ++x)
      for (int w = 0; w < words_; ++w)
        passable_[static_cast<std::size_t>(x + 1) * words + static_cast<std::size_t>(w)] =
            passableBits(kind, xs_, ys_, x, 64 * w, std::min(64, ys_ - 64 * w));
  }
  // The start counts as open whatever its kind: the flood leaves it in every direction.
  const std::size_t at = static_cast<std::size_t>(start.x + 1) * words + static_cast<std::size_t>(start.y >> 6);
  const std::uint64_t bit = std::uint64_t(1) << (start.y & 63);
  passable_[at] |= bit;
  reached_[at] = bit;
}

int ColumnFlood::firstReached(const Grid<TileType>& level, Coord start, std::span<const Coord> targets) {
  setUp(level, start);
  return words_ == 1 ? flood<true>(start, targets) : flood<false>(start, targets);
}

template <bool kOneWord>
int ColumnFlood::flood(Coord start, std::span<const Coord> targets) {
  // Growing a column fills every run of it that touches a reached cell of
  // either neighbour; a neighbour with open cells beside the grown column
  // that it has not reached is grown later. The column grown next is the
  // one nearest the first target's column when all fit in a word (the flood
  // then heads for it and mostly stops early), else the lowest.
  const std::size_t words = kOneWord ? 1 : static_cast<std::size_t>(words_);
  std::uint64_t* const reached = reached_.data();
  const std::uint64_t* const open = passable_.data();
  std::uint64_t* const pending = pending_.data();
  auto inside = [&](Coord c) { return c.x >= 0 && c.y >= 0 && c.x < xs_ && c.y < ys_; };
  // The column (as stored, one on) of the first target, or none.
  const int firstColumn = !targets.empty() && inside(targets[0]) ? targets[0].x + 1 : -1;
  std::size_t low = static_cast<std::size_t>(start.x + 1) / 64;
  pending[low] = std::uint64_t(1) << ((start.x + 1) & 63);
  const bool towardsFirst = firstColumn >= 0 && pending_.size() == 1;
  const std::uint64_t fromFirst = towardsFirst ? ~std::uint64_t(0) << firstColumn : 0;
  for (;;) {
    while (low < pending_.size() && !pending[low]) ++low;
    if (low == pending_.size()) break;
    int col = static_cast<int>(low * 64) + std::countr_zero(pending[low]);
    if (towardsFirst) {
      // The lowest at or right of the first target's column, or the highest left of it.
      const std::uint64_t right = pending[0] & fromFirst, left = pending[0] & ~fromFirst;
      // An empty side counts as beyond any column.
      const int r = right ? std::countr_zero(right) : 1000, l = left ? 63 - std::countl_zero(left) : -1000;
      col = r - firstColumn <= firstColumn - l ? r : l;
    }
    pending[col / 64] &= ~(std::uint64_t(1) << (col & 63));
    std::uint64_t* const here = reached + static_cast<std::size_t>(col) * words;
    const std::uint64_t* const cells = open + static_cast<std::size_t>(col) * words;
    const std::uint64_t* const left = here - words;
    const std::uint64_t* const right = here + words;
    std::uint64_t gainLeft = 0, gainRight = 0;
    if constexpr (kOneWord) {
      here[0] = fillRuns(here[0] | ((left[0] | right[0]) & cells[0]), cells[0]);
      gainLeft = here[0] & cells[-1] & ~left[0];
      gainRight = here[0] & cells[1] & ~right[0];
    } else {
      // A run may cross from word to word: upwards, a word reached at its
      // top seeds the next at its bottom; then downwards the other way.
      std::uint64_t carry = 0;
      for (std::size_t w = 0; w < words; ++w) {
        here[w] = fillRuns(here[w] | ((left[w] | right[w] | carry) & cells[w]), cells[w]);
        carry = here[w] >> 63;
      }
      carry = 0;
      for (std::size_t w = words; w-- > 0;) {
        here[w] = fillRuns(here[w] | (carry & cells[w]), cells[w]);
        carry = here[w] << 63;
        gainLeft |= here[w] & cells[w - words] & ~left[w];
        gainRight |= here[w] & cells[w + words] & ~right[w];
      }
    }
    // Column 0 and column xs + 1 are the empty borders: nothing is gained there.
    pending[(col - 1) / 64] |= std::uint64_t(gainLeft != 0) << ((col - 1) & 63);
    pending[(col + 1) / 64] |= std::uint64_t(gainRight != 0) << ((col + 1) & 63);
    low = std::min(low, static_cast<std::size_t>(col - 1) / 64);
    if (col == firstColumn && holds(targets[0])) return 0;
  }
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (inside(targets[i]) && holds(targets[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace generation

#include "dressing/PatternCandidates.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "dressing/CellKinds.h"
#include "dressing/PatternMatcher.h"

namespace dressing {

namespace {

// The union of the columns of the kinds in `set`.
void unionOf(const CellKinds& kinds, std::uint32_t set, std::vector<std::uint64_t>& out) {
  const std::size_t n = kinds.kindWords();
  out.assign(n, 0);
  for (std::uint32_t k = set; k; k &= k - 1) {
    const std::uint64_t* m = kinds.kindColumns(std::countr_zero(k));
    for (std::size_t i = 0; i < n; ++i) out[i] |= m[i];
  }
}

}  // namespace

std::uint32_t kindsNamed(const std::vector<std::int32_t>& testPattern, const std::vector<std::int32_t>* negatingPattern) {
  std::uint32_t named = 0;
  for (std::int32_t v : testPattern)
    if (v > 0) named |= v == 1 ? ~0u : static_cast<std::uint32_t>(v);
  if (negatingPattern)
    for (std::int32_t v : *negatingPattern)
      if (v != 0 && v != 1) named |= static_cast<std::uint32_t>(v);
  return named;
}

void canPass(const CellKinds& kinds, std::int32_t v, std::vector<std::uint64_t>& out) {
  // 1 wants every layer Empty: the fixed layers hold nothing but Empty.
  if (v == 1) {
    unionOf(kinds, ~1u, out);
    for (std::uint64_t& w : out) w = ~w;
    return;
  }
  const auto set = static_cast<std::uint32_t>(v);
  if (set & kinds.customKinds()) {
    out.assign(kinds.kindWords(), ~std::uint64_t{0});  // the custom-type layer may pass it anywhere
    return;
  }
  unionOf(kinds, set, out);
}

void canMiss(const CellKinds& kinds, std::int32_t v, std::vector<std::uint64_t>& out) {
  // It hits wherever a fixed layer's kind is in the set.
  unionOf(kinds, static_cast<std::uint32_t>(v), out);
  for (std::uint64_t& w : out) w = ~w;
}

void PatternMatcher::candidates(const CellKinds& kinds, TurnCandidates& turns, std::vector<std::uint64_t>& any) const {
  const int xs = kinds.xSize(), outWords = candidateWords(kinds.ySize());
  const std::size_t n = static_cast<std::size_t>(xs) * static_cast<std::size_t>(outWords);
  any.assign(n, 0);
  for (std::vector<std::uint64_t>& t : turns) t.assign(n, 0);
  if (side_ == 0 || outWords == 0) return;

  // One bit set a distinct (value, negating) pair of the pattern.
  struct Term {
    std::int32_t value;
    bool negating;
    std::vector<std::uint64_t> bits;
  };
  std::vector<Term> terms;
  terms.reserve(4 * 50);  // every cell of every turn: the sets stay where they are
  const auto termFor = [&](std::int32_t value, bool negating) -> const std::uint64_t* {
    for (const Term& t : terms)
      if (t.value == value && t.negating == negating) return t.bits.data();
    Term& t = terms.emplace_back(Term{value, negating, {}});
    if (negating)
      canMiss(kinds, value, t.bits);
    else
      canPass(kinds, value, t.bits);
    return t.bits.data();
  };
  struct Tested {
    const std::uint64_t* column0;  // the set's first bordered column
    int dx, dy;
  };
  std::vector<Tested> tested;
  const std::ptrdiff_t words = kinds.columnWords();
  constexpr int kB = CellKinds::kBorder;
  // Bits past the last row stand for no cell.
  const int tail = kinds.ySize() % 64;
  const std::uint64_t lastWord = tail ? (std::uint64_t{1} << tail) - 1 : ~std::uint64_t{0};
  for (int i = 0; i < tries_; ++i) {
    const Turn& turn = turns_[static_cast<std::size_t>(i)];
    if (turn.impossible) continue;
    tested.clear();
    for (int c = 0; c < turn.testCount; ++c) {
      const Cell& cell = turn.test[static_cast<std::size_t>(c)];
      tested.push_back({termFor(cell.value, false), cell.dx, cell.dy});
    }
    for (int c = 0; c < turn.negationCount; ++c) {
      const Cell& cell = turn.negation[static_cast<std::size_t>(c)];
      if (cell.value == 1) continue;  // a cell that is not empty in every layer escapes it
      tested.push_back({termFor(cell.value, true), cell.dx, cell.dy});
    }
    std::uint64_t* out = turns[static_cast<std::size_t>(i)].data();
    for (int x = 0; x < xs; ++x)
      for (int w = 0; w < outWords; ++w) {
        std::uint64_t can = w == outWords - 1 ? lastWord : ~std::uint64_t{0};
        for (const Tested& t : tested) {
          can &= bitsFrom(t.column0 + (x + kB + t.dx) * words, 64 * w + kB + t.dy);
          if (!can) break;
        }
        const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(outWords) + static_cast<std::size_t>(w);
        out[at] = can;
        any[at] |= can;
      }
  }
}

}  // namespace dressing

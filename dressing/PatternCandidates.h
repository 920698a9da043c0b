#pragma once
// Where a custom tile pattern can match, worked out for a whole level at
// once from the kinds by column of CellKinds: one pattern cell is tested
// for 64 cells of a column with a few word operations instead of cell by
// cell.
//
// The custom-type layer changes while the custom tag sweep runs, so a cell
// counts when some kind that layer can hold would let a test cell pass, and
// a negating cell counts as missed unless the level or add-on layer hits
// it: the cells found hold every cell at which the pattern matches at any
// moment of the sweep (and perhaps a few more), and the exact match settles
// each of them against the cell sets as they are then.
#include <cstdint>
#include <vector>

#include "dressing/ColumnWords.h"

namespace dressing {

class CellKinds;

// Bit sets over the bordered grid, laid out like CellKinds::kindColumns:
// the cells where a test value v (above 0) can pass, and where a negating
// value v (not 0 or 1) can miss.
void canPass(const CellKinds& kinds, std::int32_t v, std::vector<std::uint64_t>& out);
void canMiss(const CellKinds& kinds, std::int32_t v, std::vector<std::uint64_t>& out);

// The kinds whose columns the word tests of a pattern read (bit k for kind
// k): those its test values above 0 and its negating values other than 0
// and 1 name; a test value 1 reads them all.
std::uint32_t kindsNamed(const std::vector<std::int32_t>& testPattern, const std::vector<std::int32_t>* negatingPattern);

// Words of one column of a candidates answer: bit y % 64 of word y / 64.
inline int candidateWords(int ySize) { return (ySize + 63) / 64; }

}  // namespace dressing

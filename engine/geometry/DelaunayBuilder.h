#pragma once
// Incremental Delaunay triangulation with exact predicates over a half-edge
// mesh.
//
// The mesh is closed with a vertex at infinity: each convex-hull edge has a
// "ghost" triangle joining it to that vertex, so a point outside the hull is
// inserted like one inside (split the ghost triangle it sees, then flip).
//
// Layout: triangle t owns eight ints at 8t: its corners v0 v1 v2, a spare,
// then the twins of its half-edges, a spare. Half-edge h = 8t + k (k < 3)
// runs from corner k to corner k + 1; its start vertex is at mesh[h] and its
// twin (the opposite half-edge of the neighbour) at mesh[h + 4]. One
// triangle is one 32-byte block, so a step of the walk or a flip test reads
// one block per triangle.
//
// Flips are made only when a point lies strictly inside a circumcircle, so
// co-circular points never cause endless flipping, and every triangle the
// mesh ever holds is non-degenerate.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry/ExactPredicates.h"

namespace eng::detail {

class DelaunayBuilder {
 public:
  // The buffers are kept from one triangulation to the next, so that a
  // builder reused for a few points allocates nothing once they have grown.
  DelaunayBuilder() = default;

  // Makes room for n points, to be written through points() in insertion
  // order, with inputIndex()[i] the caller's index of points()[i], reported
  // in the result.
  void reset(std::size_t n);
  std::span<GridPoint> points() { return pts_; }
  std::span<int> inputIndex() { return index_; }

  // Inserts every point and writes the finite triangles, counter-clockwise,
  // as caller indices to `out` (replacing what it held). Empty when all
  // points are collinear. Of equal points the one with the smallest caller
  // index is the vertex.
  void run(std::vector<std::array<int, 3>>& out);

  // Gives back the buffers when they were sized for more than `points` points.
  void release(std::size_t points);

 private:
  static constexpr int kGhost = -1;  // the vertex at infinity

  enum class Where { inTriangle, onEdge, onVertex };
  struct Location {
    Where where;
    int at;  // triangle (finite or ghost), half-edge (onEdge) or vertex (onVertex)
  };

  static int next(int h) { return (h & ~7) | ((0x09 >> ((h & 7) << 1)) & 3); }
  static int prev(int h) { return (h & ~7) | ((0x12 >> ((h & 7) << 1)) & 3); }

  bool makeSeedTriangle();
  void insert(int p);
  Location locate(int p);
  void splitTriangle(int t, int p);
  void splitEdge(int h, int p);
  void restoreDelaunay(GridPoint p);
  bool mustFlip(int h, GridPoint p) const;
  void flip(int h);
  int addTriangle(int a, int b, int c);
  int& vert(int h) { return mesh_[h]; }
  int vert(int h) const { return mesh_[h]; }
  int& twin(int h) { return mesh_[h + 4]; }
  int twin(int h) const { return mesh_[h + 4]; }
  void push(int h) { stack_[stackTop_++] = h; }
  void link(int a, int b) {
    twin(a) = b;
    twin(b) = a;
  }
  bool isGhost(int t) const { return (mesh_[8 * t] | mesh_[8 * t + 1] | mesh_[8 * t + 2]) < 0; }

  std::vector<GridPoint> pts_;
  std::vector<int> index_;
  std::vector<int> mesh_;  // 8 ints per triangle, sized for the final count
  int triangles_ = 0;
  std::vector<int> stack_;  // half-edges to check, each opposite the new point
  std::size_t stackTop_ = 0;
  std::array<int, 3> seeds_{};
  int last_ = 0;  // a finite triangle near the last inserted point
};

}  // namespace eng::detail

#include "engine/geometry/DelaunayBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace eng::detail {

void DelaunayBuilder::reset(std::size_t n) {
  pts_.resize(n);
  index_.resize(n);
  triangles_ = 0;
  // At most n + 1 edges wait at once: an insertion queues three or four and
  // each flip one more than it takes, and the new point gains an edge at each
  // flip, so it flips at most n - 3 times.
  if (stack_.size() < n + 4) stack_.resize(n + 4);
  stackTop_ = 0;
}

void DelaunayBuilder::release(std::size_t points) {
  if (pts_.capacity() > points) *this = DelaunayBuilder();
}

void DelaunayBuilder::run(std::vector<std::array<int, 3>>& out) {
  out.clear();
  if (!makeSeedTriangle()) return;
  const int n = static_cast<int>(pts_.size());
  for (int p = 0; p < n; ++p) {
    if (p != seeds_[0] && p != seeds_[1] && p != seeds_[2]) insert(p);
  }

  out.reserve(static_cast<std::size_t>(triangles_));
  for (int t = 0; t < triangles_; ++t) {
    if (isGhost(t)) continue;
    const int* c = &mesh_[8 * t];
    out.push_back({index_[c[0]], index_[c[1]], index_[c[2]]});
  }
}

// The first point, the first point different from it, and the first point
// off their line, in insertion order. False when there is no such third point.
bool DelaunayBuilder::makeSeedTriangle() {
  const int n = static_cast<int>(pts_.size());
  int b = 1;
  while (b < n && pts_[b] == pts_[0]) ++b;
  if (b == n) return false;
  int c = b + 1;
  while (c < n && orient(pts_[0], pts_[b], pts_[c]) == 0) ++c;
  if (c == n) return false;
  const int a = 0;
  if (orient(pts_[a], pts_[b], pts_[c]) < 0) std::swap(b, c);
  seeds_ = {a, b, c};

  // A closed triangulation of V vertices and the vertex at infinity has
  // 2V - 2 triangles: size the mesh once, so inserting never allocates.
  // No cell is read before it is written (a triangle's corners and twins are
  // all set where it is made, the spares never), so kept cells are not reset.
  const std::size_t cells = 8 * (2 * static_cast<std::size_t>(n) - 2);
  if (mesh_.size() < cells) mesh_.resize(cells);
  const int t0 = 8 * addTriangle(a, b, c);
  const int g0 = 8 * addTriangle(b, a, kGhost);
  const int g1 = 8 * addTriangle(c, b, kGhost);
  const int g2 = 8 * addTriangle(a, c, kGhost);
  link(t0, g0);
  link(t0 + 1, g1);
  link(t0 + 2, g2);
  link(g0 + 1, g2 + 2);  // a -> ghost
  link(g0 + 2, g1 + 1);  // ghost -> b
  link(g1 + 2, g2 + 1);  // ghost -> c
  last_ = t0 / 8;
  return true;
}

int DelaunayBuilder::addTriangle(int a, int b, int c) {
  const int t = triangles_++;
  int* m = &mesh_[8 * static_cast<std::size_t>(t)];
  m[0] = a, m[1] = b, m[2] = c;
  return t;
}

void DelaunayBuilder::insert(int p) {
  const Location loc = locate(p);
  switch (loc.where) {
    case Where::inTriangle:
      splitTriangle(loc.at, p);
      break;
    case Where::onEdge:
      splitEdge(loc.at, p);
      break;
    case Where::onVertex:
      // A repeated point: the earliest caller index stays the vertex.
      index_[loc.at] = std::min(index_[loc.at], index_[p]);
      return;
  }
  restoreDelaunay(pts_[p]);
}

// Visibility walk from the last finite triangle: cross any edge that has the
// point strictly on its far side. On a Delaunay triangulation this walk never
// cycles. Crossing a hull edge lands in a ghost triangle, which the point then
// sees strictly: that is where an outside point goes.
DelaunayBuilder::Location DelaunayBuilder::locate(int p) {
  const GridPoint q = pts_[p];
  int t = last_;
  int entry = -1;  // half-edge of t we came in through; q is strictly inside it
  for (int step = 0; step <= triangles_; ++step) {
    if (isGhost(t)) return {Where::inTriangle, t};
    int onLine = -1;
    int crossed = -1;
    if (entry < 0) {
      for (int h = 8 * t; h < 8 * t + 3; ++h) {
        const std::int64_t o = orient(pts_[vert(h)], pts_[vert(next(h))], q);
        if (o < 0) {
          crossed = h;
          break;
        }
        if (o == 0) onLine = h;
      }
    } else {
      // Both other edges are tested before either result is used, so that
      // choosing between them needs no branch on the first one's sign.
      const int e0 = next(entry), e1 = prev(entry);
      const GridPoint a = pts_[vert(entry)], b = pts_[vert(e0)], c = pts_[vert(e1)];
      const std::int64_t o0 = orient(b, c, q), o1 = orient(c, a, q);
      crossed = o0 < 0 ? e0 : o1 < 0 ? e1 : -1;
      onLine = o1 == 0 ? e1 : o0 == 0 ? e0 : -1;
    }
    if (crossed >= 0) {
      entry = twin(crossed);
      t = entry >> 3;
      continue;
    }
    if (onLine < 0) return {Where::inTriangle, t};
    for (int k = 0; k < 3; ++k) {
      const int v = vert(8 * t + k);
      if (pts_[v] == q) return {Where::onVertex, v};
    }
    return {Where::onEdge, onLine};
  }
  throw std::logic_error("delaunayTriangulate: point location did not terminate");
}

// Splits triangle t = (a, b, c), finite or ghost, into (a, b, p), (b, c, p)
// and (c, a, p).
void DelaunayBuilder::splitTriangle(int t, int p) {
  const int h = 8 * t;
  const int a = vert(h), b = vert(h + 1), c = vert(h + 2);
  const int outBC = twin(h + 1), outCA = twin(h + 2);
  const int t1 = addTriangle(b, c, p);
  const int t2 = addTriangle(c, a, p);
  const int h1 = 8 * t1, h2 = 8 * t2;
  vert(h + 2) = p;
  link(h1, outBC);
  link(h2, outCA);
  link(h + 1, h1 + 2);
  link(h1 + 1, h2 + 2);
  link(h2 + 1, h + 2);
  push(h);
  push(h1);
  push(h2);
  // Exactly one of the three is finite when t was a ghost triangle.
  last_ = !isGhost(t) ? t : !isGhost(t1) ? t1 : t2;
}

// Splits the edge of half-edge h = (x -> y) at p: the triangle (x, y, z) of h
// and the triangle (y, x, w) across it (w may be the ghost vertex) become four.
void DelaunayBuilder::splitEdge(int h, int p) {
  const int f = twin(h);
  const int x = vert(h), y = vert(next(h)), z = vert(prev(h));
  const int w = vert(prev(f));
  const int outYZ = twin(next(h)), outZX = twin(prev(h));
  const int outXW = twin(next(f)), outWY = twin(prev(f));
  const int b1 = h & ~7;
  const int b3 = f & ~7;
  vert(b1) = y, vert(b1 + 1) = z, vert(b1 + 2) = p;
  vert(b3) = x, vert(b3 + 1) = w, vert(b3 + 2) = p;
  const int b2 = 8 * addTriangle(z, x, p);
  const int b4 = 8 * addTriangle(w, y, p);
  link(b1, outYZ);
  link(b2, outZX);
  link(b3, outXW);
  link(b4, outWY);
  link(b1 + 1, b2 + 2);
  link(b2 + 1, b3 + 2);
  link(b3 + 1, b4 + 2);
  link(b4 + 1, b1 + 2);
  push(b1);
  push(b2);
  push(b3);
  push(b4);
  last_ = b1 >> 3;  // (y, z, p) is finite: z belongs to a finite triangle
}

void DelaunayBuilder::restoreDelaunay(GridPoint p) {
  while (stackTop_ > 0) {
    const int h = stack_[--stackTop_];
    if (mustFlip(h, p)) flip(h);
  }
}

// h = (x -> y) lies in triangle (x, y, p) with p the new point; across it is
// (y, x, q). Flip when p lies strictly inside that triangle's circumcircle;
// for a ghost triangle the "circle" is the open half-plane beyond its hull
// edge, so a hull vertex that p sees past gets filled in.
bool DelaunayBuilder::mustFlip(int h, GridPoint p) const {
  const int f = twin(h);
  const int q = vert(prev(f));
  if (q == kGhost) return false;  // a hull edge stays
  const int x = vert(h), y = vert(next(h));
  if ((x | y) >= 0) return inCircle(pts_[y], pts_[x], pts_[q], p) > 0;
  if (y == kGhost) return orient(pts_[x], pts_[q], p) > 0;  // hull edge x -> q
  return orient(pts_[q], pts_[y], p) > 0;                   // hull edge q -> y
}

// Replaces diagonal x-y of (x, y, p) and (y, x, q) by p-q: the triangles
// become (q, y, p) and (p, x, q). The two outer edges now opposite p are
// queued for checking.
void DelaunayBuilder::flip(int h) {
  const int f = twin(h);
  const int h2 = prev(h), f1 = next(f), f2 = prev(f);
  const int p = vert(h2), q = vert(f2);
  const int outQY = twin(f2), outPX = twin(h2);
  vert(h) = q;
  vert(f) = p;
  link(h, outQY);
  link(f, outPX);
  link(h2, f2);
  push(h);
  push(f1);
}

}  // namespace eng::detail

#pragma once
// The volume a camera sees, as six planes taken from its view-projection
// matrix (clip space x, y and z in [-w, w]), for skipping what lies wholly
// outside it. The test is conservative: a box it calls outside cannot show
// a single pixel; one it keeps may still be out of sight near a corner.
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"

namespace eng {

class Frustum {
 public:
  Frustum() = default;  // sees everything
  explicit Frustum(const Mat4& viewProjection);

  // False only when the box lies wholly on the outer side of one plane.
  bool intersects(const Bounds& worldBox) const;

 private:
  struct Plane {
    Vec3 normal;  // points inward
    float offset = 0;
  };
  Plane planes_[6];
  bool everything_ = true;
};

// The axis-aligned box around a box placed by a matrix (rotated, scaled,
// moved); empty stays empty.
Bounds transformBounds(const Mat4& m, const Bounds& local);

}  // namespace eng

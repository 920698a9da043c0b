#pragma once
// Greybox primitive meshes generated in code. Sizes follow the usual editor
// primitives so that scales written for them carry over:
//   Box       1 x 1 x 1, centred
//   Plane     10 x 10 in the xz plane at y = 0, facing +y, 10 x 10 quads
//   Cylinder  radius 0.5, height 2 (y from -1 to 1), flat caps
//   Sphere    radius 0.5
//   Capsule   radius 0.5, height 2 (hemispheres centred at y = +-0.5)
//   Cone      base radius 0.5 at y = -0.5, apex at y = 0.5
// Triangles are wound so that cross(b - a, c - a) points out of the surface;
// normals are unit length (flat on faces and caps, smooth on curved sides).
#include "engine/render/Mesh.h"

namespace eng {

enum class PrimitiveType { Box, Plane, Cylinder, Sphere, Capsule, Cone };

const char* primitiveName(PrimitiveType type);

// One shared mesh per type, made on first use.
MeshHandle primitiveMesh(PrimitiveType type);

// Fresh meshes with a chosen resolution.
MeshHandle makeBox(Vec3 size = {1, 1, 1});
MeshHandle makePlane(float size = 10, int segments = 10);
MeshHandle makeCylinder(int segments = 24);
MeshHandle makeSphere(int segments = 24, int rings = 16);
MeshHandle makeCapsule(int segments = 24, int rings = 16);
MeshHandle makeCone(int segments = 24);

}  // namespace eng

#pragma once
// Building blocks of the greybox object templates: primitive meshes shaped
// to a piece (so every template's pivot sits where the dressing places it,
// at unit scale), shared coloured materials, and helpers that put meshes,
// child objects and colliders on a template's root.
//
// Shaped meshes and materials are made once and shared, so that all copies
// of a template are drawn together (instanced, or batched when static).
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace eng {
class SceneObject;
}

namespace content::greybox {

// A primitive stretched to fill the axis-aligned box of `size` around
// `center`, in the object's own axes.
struct Shape {
  eng::PrimitiveType type = eng::PrimitiveType::Box;
  eng::Vec3 size{1, 1, 1};
  eng::Vec3 center{0, 0, 0};
};

// One shared mesh per distinct shape. With `segments`, round primitives
// are made with that many segments round (and about two thirds as many
// rings) instead of the standard 24, for small pieces seen many times.
eng::MeshHandle shapedMesh(const Shape& shape);
eng::MeshHandle shapedMesh(const Shape& shape, int segments);

// One shared material per name; the first call with a name sets its colour
// (and glow), later calls return the same material.
eng::MaterialHandle paint(const std::string& name, eng::Color color, eng::Color emission = {0, 0, 0, 1});

// A shape with its mesh and material, made once when the templates are
// registered so that building a copy only attaches shared handles.
struct Piece {
  Shape shape;
  eng::MeshHandle mesh;
  eng::MaterialHandle material;
};
Piece piece(const Shape& shape, const eng::MaterialHandle& material);
Piece piece(const Shape& shape, const eng::MaterialHandle& material, int segments);

// Puts a mesh renderer of the piece on the object.
void addMesh(eng::SceneObject& object, const Piece& piece);
// A child object at the parent's origin carrying the piece; returns it.
eng::SceneObject& addPart(eng::SceneObject& parent, const std::string& name, const Piece& piece);
// A child object without a mesh at a local position, e.g. a tagged marker.
eng::SceneObject& addMarker(eng::SceneObject& parent, const std::string& name, const std::string& tag,
                            eng::Vec3 localPosition);

// Colliders matching a shape: a box for boxes, a capsule along y for
// cylinders and capsules, a sphere for spheres.
void addBoxCollider(eng::SceneObject& object, const Shape& shape, bool isTrigger = false);
void addCapsuleCollider(eng::SceneObject& object, const Shape& shape, bool isTrigger = false);
void addSphereCollider(eng::SceneObject& object, const Shape& shape, bool isTrigger = false);
// The 2D box collider of a shape, in the object's x-y plane.
void addBoxCollider2D(eng::SceneObject& object, const Shape& shape, bool isTrigger = false);

}  // namespace content::greybox

/*
 * Turns box-shaped descriptions into meshes, materials and colliders on scene objects. A Shape
 * goes through shapedMesh, which stretches a primitive once and caches it; piece joins the result
 * to a material, and addMesh and addPart attach those shared handles. Colliders are computed from
 * the same Shape, so they sit where the mesh does. The caches are function-local statics that are
 * never emptied and have no lock of their own.
 */
#include "content/GreyboxKit.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content::greybox {
namespace {

using ShapeKey = std::tuple<int, float, float, float, float, float, float>;

// Floats are compared exactly, so sizes that differ only by rounding get separate meshes.
ShapeKey keyOf(const Shape& s) {
  return {static_cast<int>(s.type), s.size.x, s.size.y, s.size.z, s.center.x, s.center.y, s.center.z};
}

// Stretches a primitive so that its bounds become the shape's box. Normals
// go through the inverse of the stretch, which keeps them perpendicular to
// the stretched surface.
eng::MeshHandle stretch(const eng::MeshHandle& base, const Shape& s) {
  const eng::Bounds& b = base->bounds();
  const eng::Vec3 bs = b.size(), bc = b.center();
  // An axis on which the base has no extent keeps factor 1, which avoids dividing by zero.
  auto factor = [](float want, float have) { return have > 0 ? want / have : 1.0f; };
  const eng::Vec3 f{factor(s.size.x, bs.x), factor(s.size.y, bs.y), factor(s.size.z, bs.z)};
  std::vector<eng::Vertex> vertices = base->vertices();
  for (eng::Vertex& v : vertices) {
    // With a base 2 high centred on 0 and a shape 4.4 high centred at 2.2, the factor is 2.2 and a
    // vertex at y = 1 lands at 2.2 + 2.2 = 4.4.
    v.position = s.center + eng::scale(v.position - bc, f);
    v.normal = eng::Vec3{v.normal.x / f.x, v.normal.y / f.y, v.normal.z / f.z}.normalized();
  }
  std::vector<std::uint32_t> indices = base->indices();
  return eng::Mesh::create(std::string(eng::primitiveName(s.type)) + " (greybox)", std::move(vertices),
                           std::move(indices));
}

}  // namespace

eng::MeshHandle shapedMesh(const Shape& shape) {
  static std::map<ShapeKey, eng::MeshHandle> cache;
  // A miss inserts an empty handle; m refers to that map entry, so assigning it fills the cache.
  eng::MeshHandle& m = cache[keyOf(shape)];
  if (!m) m = stretch(eng::primitiveMesh(shape.type), shape);
  return m;
}

eng::MeshHandle shapedMesh(const Shape& shape, int segments) {
  // Clamped before the key is built, so 1, 2 and 3 segments share one entry.
  segments = std::max(3, segments);
  static std::map<std::pair<ShapeKey, int>, eng::MeshHandle> cache;
  eng::MeshHandle& m = cache[{keyOf(shape), segments}];
  if (!m) {
    // Integer arithmetic: 12 segments give 8 rings, 3 give 2.
    const int rings = std::max(2, segments * 2 / 3);
    eng::MeshHandle base;
    switch (shape.type) {
      case eng::PrimitiveType::Cylinder: base = eng::makeCylinder(segments); break;
      case eng::PrimitiveType::Sphere: base = eng::makeSphere(segments, rings); break;
      case eng::PrimitiveType::Capsule: base = eng::makeCapsule(segments, rings); break;
      case eng::PrimitiveType::Cone: base = eng::makeCone(segments); break;
      // Other types ignore the segment count, though each count still gets its own cache entry.
      default: base = eng::primitiveMesh(shape.type); break;
    }
    m = stretch(base, shape);
  }
  return m;
}

eng::MaterialHandle paint(const std::string& name, eng::Color color, eng::Color emission) {
  static std::map<std::string, eng::MaterialHandle> materials;
  // The name alone is the key: templates that share a name must pass the same colours, or the
  // first one registered decides.
  eng::MaterialHandle& m = materials[name];
  if (!m) m = eng::Material::create(color, emission, name);
  return m;
}

Piece piece(const Shape& shape, const eng::MaterialHandle& material) { return {shape, shapedMesh(shape), material}; }
Piece piece(const Shape& shape, const eng::MaterialHandle& material, int segments) {
  return {shape, shapedMesh(shape, segments), material};
}

void addMesh(eng::SceneObject& object, const Piece& p) { object.addComponent<eng::MeshRenderer>(p.mesh, p.material); }

// The part needs no offset of its own, because shape.center is already baked into the mesh
// vertices.
eng::SceneObject& addPart(eng::SceneObject& parent, const std::string& name, const Piece& p) {
  eng::SceneObject& part = parent.engine().createObject(name, &parent.transform());
  addMesh(part, p);
  return part;
}

eng::SceneObject& addMarker(eng::SceneObject& parent, const std::string& name, const std::string& tag,
                            eng::Vec3 localPosition) {
  eng::SceneObject& marker = parent.engine().createObject(name, &parent.transform());
  marker.setTag(tag);
  marker.transform().setLocalPosition(localPosition);
  return marker;
}

void addBoxCollider(eng::SceneObject& object, const Shape& shape, bool isTrigger) {
  object.addComponent<eng::BoxCollider>(shape.center, shape.size, isTrigger);
}

void addCapsuleCollider(eng::SceneObject& object, const Shape& shape, bool isTrigger) {
  // The wider horizontal side sets the radius: a 2.2 x 3 x 2.2 barrel gets radius 1.1 and height
  // 3.
  const float radius = std::max(shape.size.x, shape.size.z) * 0.5f;
  object.addComponent<eng::CapsuleCollider>(shape.center, radius, shape.size.y, eng::CapsuleDirection::Y, isTrigger);
}

void addSphereCollider(eng::SceneObject& object, const Shape& shape, bool isTrigger) {
  // Half the largest side, so an uneven shape is enclosed rather than cut.
  const float radius = std::max({shape.size.x, shape.size.y, shape.size.z}) * 0.5f;
  object.addComponent<eng::SphereCollider>(shape.center, radius, isTrigger);
}

void addBoxCollider2D(eng::SceneObject& object, const Shape& shape, bool isTrigger) {
  auto& c = object.addComponent<eng::BoxCollider2D>();
  c.size = {shape.size.x, shape.size.y};
  c.offset = {shape.center.x, shape.center.y};
  c.isTrigger = isTrigger;
}

}  // namespace content::greybox

#pragma once
// Draws a mesh with a material at its object's placement. Renderers that
// share both handles are drawn together: instanced when their objects move,
// merged into one static batch per material when their objects are static.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Registry.h"

namespace eng {

class Engine;
class SceneObject;
class Transform;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshHandle mesh, MaterialHandle material) : mesh_(std::move(mesh)), material_(std::move(material)) {}
  ~MeshRenderer() override;

  const MeshHandle& mesh() const { return mesh_; }
  void setMesh(MeshHandle m) { mesh_ = std::move(m); }
  const MaterialHandle& material() const { return material_; }
  void setMaterial(MaterialHandle m) { material_ = std::move(m); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // Enabled, with a mesh and a material, on an object active in the hierarchy.
  bool isVisible() const;
  std::unique_ptr<Component> clone() const override;
  void cloneOnto(SceneObject& owner) const override;
  // Keeps the mesh and material for the program's life: the copies' handles
  // then own nothing, and copying or destroying a copy counts no references.
  void prepareAsPrototype() override;

  // Every renderer of every engine in attach order.
  static Registry<MeshRenderer>& registry() { return Registry<MeshRenderer>::instance(); }

 protected:
  void onAttach() override;

 private:
  std::unique_ptr<MeshRenderer> copy() const;
  MeshHandle mesh_;
  MaterialHandle material_;
  bool enabled_ = true;
  RegistrySlot slot_;
};

// A new object named after the primitive (or `name`) with a MeshRenderer of
// the shared primitive mesh and the given material.
SceneObject& createPrimitive(Engine& engine, PrimitiveType type, MaterialHandle material, std::string name = {},
                             Transform* parent = nullptr);

}  // namespace eng

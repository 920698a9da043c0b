/*
 * Keeps each attached mesh renderer listed in the shared registry from attachment to destruction,
 * and makes copies that start unlisted until they get an owner.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/KeptForLife.h"
#include "engine/core/SceneObject.h"

namespace eng {

// A renderer that was never attached still has slot index none, which remove ignores.
MeshRenderer::~MeshRenderer() { registry().remove(slot_); }

void MeshRenderer::onAttach() { registry().add(this, slot_); }

std::unique_ptr<MeshRenderer> MeshRenderer::copy() const {
  // The slot is not copied: it indexes this renderer's own registry entry.
  auto c = std::make_unique<MeshRenderer>(mesh_, material_);
  c->enabled_ = enabled_;
  return c;
}

std::unique_ptr<Component> MeshRenderer::clone() const { return copy(); }

void MeshRenderer::cloneOnto(SceneObject& owner) const {
  std::unique_ptr<MeshRenderer> c = copy();
  // Taken before the move below, which leaves c null.
  MeshRenderer& attached = *c;
  attachCopy(owner, std::move(c));
  registry().add(&attached, attached.slot_);  // onAttach, inline
}

void MeshRenderer::prepareAsPrototype() {
  mesh_ = keptForLife(mesh_);
  material_ = keptForLife(material_);
}

// A mesh without indices also counts as invisible.
bool MeshRenderer::isVisible() const {
  return enabled_ && mesh_ && material_ && !mesh_->indices().empty() && alive() &&
         sceneObject().activeInHierarchy();
}

SceneObject& createPrimitive(Engine& engine, PrimitiveType type, MaterialHandle material, std::string name,
                             Transform* parent) {
  SceneObject& o = engine.createObject(name.empty() ? primitiveName(type) : std::move(name), parent);
  o.addComponent<MeshRenderer>(primitiveMesh(type), std::move(material));
  return o;
}

}  // namespace eng

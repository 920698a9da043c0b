// What a collider does on its own, and the world's callbacks' accessors;
// the world itself is reached only through PhysicsWorldBase.
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldBase.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::~Collider() {
  if (world_) world_->untrack(*this);
}

void Collider::onAttach() { enterWorld(); }

Rigidbody* Collider::attachedRigidbody() const { return sceneObject().getComponentInParent<Rigidbody>(); }

void Collider::refresh() {
  refused_ = false;
  if (world_) world_->track(*this);  // queues it again
}

SceneObject& Collision::sceneObject() const { return collider->sceneObject(); }
Transform& Collision::transform() const { return collider->transform(); }
SceneObject& RaycastHit::sceneObject() const { return collider->sceneObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

}  // namespace eng

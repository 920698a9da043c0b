#include "engine/nav/AICharacterControl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
// Closer than this to the destination counts as there, whatever the
// agent's stopping distance: the crowd's last approach is slow.
constexpr float kArrived = 0.1f;
}  // namespace

void AICharacterControl::awake() {
  agent_ = sceneObject().getComponent<NavMeshAgent>();
  if (!agent_) agent_ = &sceneObject().addComponent<NavMeshAgent>();
}

void AICharacterControl::setTarget(Transform& target) {
  target_ = &target.sceneObject();
  hasPlan_ = false;
}

void AICharacterControl::clearTarget() {
  target_.reset();
  hasPlan_ = false;
  if (agent_) agent_->resetPath();
}

Transform* AICharacterControl::target() const { return target_ ? &target_->transform() : nullptr; }

void AICharacterControl::setMover(Mover mover) { mover_ = std::move(mover); }

void AICharacterControl::fixedUpdate() {
  if (!agent_ || !agent_->alive()) return;
  // A mover or a dynamic body moves the character; the agent then only steers.
  Rigidbody* rb = sceneObject().getComponent<Rigidbody>();
  const bool body = rb && !rb->isKinematic();
  agent_->updatePosition = !mover_ && !body;
  if (SceneObject* t = target_.get()) {
    const Vec3 at = t->transform().position();
    if (!hasPlan_ || distance(at, planned_) > replanDistance) {
      hasPlan_ = agent_->setDestination(at);
      planned_ = at;
    }
  }
  const bool walking =
      hasPlan_ && agent_->hasPath() && agent_->remainingDistance() > std::max(agent_->stoppingDistance, kArrived);
  lastMove_ = walking ? agent_->desiredVelocity() : Vec3{};
  if (mover_) {
    mover_(lastMove_);
  } else if (body) {
    rb->setVelocity({lastMove_.x, rb->velocity().y, lastMove_.z});
  } else if (!walking && hasPlan_ && agent_->hasPath()) {
    // Within the stopping distance: the agent stops where it stands until
    // the target moves on.
    agent_->resetPath();
  }
}

}  // namespace eng

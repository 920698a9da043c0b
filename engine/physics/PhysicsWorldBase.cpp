/*
 * Finds an engine's 3D or 2D physics world by asking the engine for the system of that base type.
 */
#include "engine/physics/PhysicsWorldBase.h"

namespace eng {

PhysicsWorldBase::~PhysicsWorldBase() = default;
PhysicsWorldBase* PhysicsWorldBase::of(const Engine& engine) { return engine.system<PhysicsWorldBase>(); }

PhysicsWorld2DBase::~PhysicsWorld2DBase() = default;
PhysicsWorld2DBase* PhysicsWorld2DBase::of(const Engine& engine) { return engine.system<PhysicsWorld2DBase>(); }

}  // namespace eng

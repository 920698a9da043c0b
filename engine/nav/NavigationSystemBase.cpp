/*
 * Finds the engine's navigation system by its base type, without naming NavigationSystem.
 */
#include "engine/nav/NavigationSystemBase.h"

namespace eng {

NavigationSystemBase::~NavigationSystemBase() = default;
NavigationSystemBase* NavigationSystemBase::of(const Engine& engine) { return engine.system<NavigationSystemBase>(); }

}  // namespace eng

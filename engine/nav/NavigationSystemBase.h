#pragma once
// The engine's navigation as a surface sees it when it goes: a surface
// tells the system its mesh is gone only through this virtual call, which
// NavigationSystem (over Recast/Detour) implements. So a surface that never
// built a mesh, such as the one a level template carries into a level that
// is only laid out and listed, calls no code of the navigation libraries:
// a program that builds no mesh links none (the dungeon tool's listing
// commands load neither library).
#include "engine/core/Engine.h"

namespace eng {

class NavMeshSurface;

class NavigationSystemBase : public EngineSystem {
 public:
  ~NavigationSystemBase() override;
  // The engine's navigation system, or nullptr when it has none.
  static NavigationSystemBase* of(const Engine& engine);

  // The surface's mesh is gone; when it was the agents' mesh they stand.
  virtual void surfaceGone(const NavMeshSurface* owner) = 0;

 protected:
  NavigationSystemBase() = default;
};

}  // namespace eng

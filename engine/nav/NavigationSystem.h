#pragma once
// The engine's navigation: the mesh its agents walk on (the one a
// NavMeshSurface built last) and the crowd (DetourCrowd) that moves them
// along their paths, keeping them apart and out of each other's way. A
// surface or an agent adds the system to its engine when it needs it.
//
// Each fixed step, after the fixed updates (where AICharacterControl sets
// its targets): agents added, removed or deactivated are taken in or let
// go; agents whose objects move them (updatePosition off) are put where
// their objects stand; the crowd advances; the others are moved to where
// the crowd puts them and turned along their way.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystemBase.h"

namespace eng {

class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem final : public NavigationSystemBase {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  static NavigationSystem* of(const Engine& engine);
  // The engine's system, added when it has none.
  static NavigationSystem& in(Engine& engine);

  // The mesh the agents walk on, or nullptr.
  const std::shared_ptr<NavMesh>& navMesh() const;
  void setNavMesh(const NavMeshSurface* owner, std::shared_ptr<NavMesh> mesh);
  void surfaceGone(const NavMeshSurface* owner) override;

  void physicsStep(float fixedDelta) override;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  friend class NavMeshAgent;
  void track(NavMeshAgent& a);
  void untrack(NavMeshAgent& a);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

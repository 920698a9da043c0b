/*
 * Moves agents over one surface's mesh with a Detour crowd. Agents are tracked from the moment
 * they attach and take a crowd slot when a step, a new mesh or a call such as setDestination needs
 * one. A slot index means something only in the current crowd, so replacing the crowd clears them
 * all. A step first brings the agents into line with their objects, then advances the crowd, then
 * writes positions back. The agents' getters read their slot directly and fall back to zero, false
 * or the object's position without one.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/TrackedList.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace eng {
namespace {

constexpr int kFirstCapacity = 64;
// Agents up to this radius join without the crowd being started over.
constexpr float kMinCrowdRadius = 1.0f;
constexpr int kAvoidanceType = 3;  // the finest of the crowd's sampling patterns
// An agent moved further than this from where the crowd had it is put
// there anew rather than slid along the mesh.
constexpr float kJumpDistance = 2.0f;
constexpr float kRadToDeg = 57.2957795f;

// Agents that fail this test hold no slot after the next step, so others no longer steer round
// them.
bool wanted(const NavMeshAgent& a) { return a.alive() && a.sceneObject().activeInHierarchy(); }

// Clamps the public fields to values the crowd can work with and scales its ranges by the radius:
// a radius of 0.5 looks 6 units out for neighbours and 15 along the path for shortcuts.
dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = kAvoidanceType;
  p.queryFilterType = 0;
  return p;
}

Vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

struct NavigationSystem::Impl {
  std::shared_ptr<NavMesh> mesh;
  const NavMeshSurface* owner = nullptr;
  dtCrowd* crowd = nullptr;
  int capacity = kFirstCapacity;
  float maxRadius = kMinCrowdRadius;
  TrackedList<NavMeshAgent, &NavMeshAgent::trackIndex_> agents;

  // The body runs before the members are destroyed, so the crowd goes while the mesh it points
  // into is still held.
  ~Impl() { dtFreeCrowd(crowd); }

  // A fresh crowd on the current mesh; every agent joins it again when next needed.
  void resetCrowd() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    // The old indices would name empty or foreign slots in the next crowd.
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    if (!mesh) return;
    crowd = dtAllocCrowd();
    // A crowd that fails to start is dropped again, so a non-null `crowd` means a usable one; the
    // other methods test just that.
    if (!crowd || !crowd->init(capacity, maxRadius, mesh->detourMesh())) {
      dtFreeCrowd(crowd);
      crowd = nullptr;
      return;
    }
    // Starts from a copy of a pattern init() filled in, so the fields not set below keep valid
    // values.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 3;
    avoid.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(kAvoidanceType, &avoid);
  }

  const dtCrowdAgent* agentOf(const NavMeshAgent& a) const {
    return crowd && a.crowdIndex_ >= 0 ? crowd->getAgent(a.crowdIndex_) : nullptr;
  }

  // True when the agent has a slot on return. It may replace the whole crowd on the way, so
  // pointers to crowd agents taken before the call must not be used after it.
  bool ensureAgent(NavMeshAgent& a) {
    if (!crowd || !wanted(a)) return false;
    if (a.crowdIndex_ >= 0) return true;
    const int count = static_cast<int>(std::count_if(agents.begin(), agents.end(),
                                                     [](const NavMeshAgent* x) { return x->crowdIndex_ >= 0; }));
    // With 64 slots taken, the next agent finds count 64 >= capacity 64, and the crowd is made
    // again for 128. Both limits are fixed at init(), so neither can be raised in place.
    if (a.radius > maxRadius || count >= capacity) {
      // The crowd is made for a number of agents and a largest radius: a
      // bigger one starts it over, and the others join again.
      maxRadius = std::max(maxRadius, a.radius);
      while (count >= capacity) capacity *= 2;
      resetCrowd();
      if (!crowd) return false;
      // `a` is left out here because the return below adds it; adding it twice would leak a slot.
      for (NavMeshAgent* other : agents)
        if (other != &a && wanted(*other)) addToCrowd(*other);
    }
    return addToCrowd(a);
  }

  // Needs a crowd and an agent without a slot. A valid index does not mean the agent is on the
  // mesh: Detour also gives a slot, in the invalid state, to an agent with no polygon near it.
  bool addToCrowd(NavMeshAgent& a) {
    const Vec3 p = a.transform().position();
    const float pos[3] = {p.x, p.y, p.z};
    const dtCrowdAgentParams params = paramsOf(a);
    a.crowdIndex_ = crowd->addAgent(pos, &params);
    if (a.crowdIndex_ < 0) return false;
    // Resumes the walk after a restart or a jump. A destination that cannot be reached from here
    // does not undo the joining.
    if (a.hasDestination_) request(a, a.destination_);
    return true;
  }

  void removeFromCrowd(NavMeshAgent& a) {
    if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
  }

  // The nearest point of the mesh to `p` within the crowd's search box.
  bool nearest(Vec3 p, dtPolyRef& ref, float out[3]) const {
    const float pos[3] = {p.x, p.y, p.z};
    ref = 0;
    // The ref stays 0 when no polygon lies in the box, and `out` is then not to be used.
    crowd->getNavMeshQuery()->findNearestPoly(pos, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, out);
    return ref != 0;
  }

  // Needs an agent with a slot. On failure the former target is cleared as well, so the agent does
  // not walk on to an old destination.
  bool request(NavMeshAgent& a, Vec3 target) {
    dtPolyRef ref = 0;
    float at[3];
    if (!nearest(target, ref, at) || crowd->getAgent(a.crowdIndex_)->state == DT_CROWDAGENT_STATE_INVALID) {
      crowd->resetMoveTarget(a.crowdIndex_);
      return false;
    }
    return crowd->requestMoveTarget(a.crowdIndex_, ref, at);
  }

  // An agent whose object moves it: the crowd takes the object's position.
  void follow(NavMeshAgent& a) {
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    const Vec3 p = a.transform().position();
    // An object moved 3 units in one step is past the limit of 2: it gets a new slot at its new
    // place, and addToCrowd asks for its destination again.
    if (distance(p, vec(ag->npos)) > kJumpDistance) {
      removeFromCrowd(a);
      addToCrowd(a);
      return;
    }
    const float pos[3] = {p.x, p.y, p.z};
    // The corridor's search writes to the query's node pool, but the crowd hands the query out as
    // const.
    auto* query = const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery());
    ag->corridor.movePosition(pos, query, crowd->getFilter(0));
    // The corridor may stop short of the object, for instance at the mesh's edge; npos takes the
    // corridor's point so that the two agree.
    const float* c = ag->corridor.getPos();
    ag->npos[0] = c[0];
    ag->npos[1] = c[1];
    ag->npos[2] = c[2];
  }

  // Puts an agent that moves its object where the crowd has it, turned along its way.
  void lead(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    Transform& t = a.transform();
    t.setPosition(vec(ag->npos));
    if (!a.updateRotation) return;
    // Height is dropped, so going up a slope does not affect the heading.
    const Vec3 v{ag->vel[0], 0, ag->vel[2]};
    // At almost no speed the direction is mostly noise, and the object would twitch; it keeps its
    // heading.
    if (v.length() < 0.05f) return;
    // Yaw 0 is along +z and 90 along +x: a velocity of (1, 0, 0) gives atan2(1, 0), a quarter
    // turn.
    const float want = std::atan2(v.x, v.z) * kRadToDeg;
    const float have = t.eulerAngles().y;
    // The shorter way round, within 180 degrees either way: from 170 to -170 the difference of
    // -340 becomes 20.
    const float turn = std::remainder(want - have, 360.0f);
    // The most it may turn in this step: 120 degrees per second over 0.02 s is 2.4 degrees.
    const float most = a.angularSpeed * dt;
    t.setRotation(Quat::euler(0, have + std::clamp(turn, -most, most), 0));
  }
};

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() {
  // Agents can outlive the system; with system_ cleared their destructors do not call back into
  // it.
  for (NavMeshAgent* a : impl_->agents) {
    a->system_ = nullptr;
    a->crowdIndex_ = -1;
  }
}

NavigationSystem* NavigationSystem::of(const Engine& engine) { return engine.system<NavigationSystem>(); }

NavigationSystem& NavigationSystem::in(Engine& engine) {
  if (NavigationSystem* s = of(engine)) return *s;
  return engine.addSystem<NavigationSystem>();
}

const std::shared_ptr<NavMesh>& NavigationSystem::navMesh() const { return impl_->mesh; }

void NavigationSystem::setNavMesh(const NavMeshSurface* owner, std::shared_ptr<NavMesh> mesh) {
  impl_->owner = owner;
  impl_->mesh = std::move(mesh);
  impl_->resetCrowd();
  // Agents rejoin at once rather than at the next step, and those with a destination have it
  // requested on the new mesh.
  for (NavMeshAgent* a : impl_->agents) impl_->ensureAgent(*a);
}

void NavigationSystem::surfaceGone(const NavMeshSurface* owner) {
  // Another surface may have taken over since; its mesh must survive the old owner's going.
  if (owner != impl_->owner) return;
  impl_->owner = nullptr;
  impl_->mesh.reset();
  impl_->resetCrowd();
}

// Takes no slot yet, so the object can still be placed before the agent joins at its position.
void NavigationSystem::track(NavMeshAgent& a) {
  a.system_ = this;
  impl_->agents.add(a);
}

void NavigationSystem::untrack(NavMeshAgent& a) {
  Impl& m = *impl_;
  // The slot goes first: left in the crowd, it would be steered round with no agent behind it.
  m.removeFromCrowd(a);
  m.agents.remove(a);
  a.system_ = nullptr;
}

void NavigationSystem::physicsStep(float dt) {
  Impl& m = *impl_;
  if (!m.crowd) return;
  for (NavMeshAgent* a : m.agents) {
    if (!wanted(*a)) {
      m.removeFromCrowd(*a);
      continue;
    }
    // This can restart the crowd in mid-loop. Agents already passed are joined again by it with
    // current parameters, so they need no second visit.
    if (!m.ensureAgent(*a)) continue;
    const dtCrowdAgentParams p = paramsOf(*a);
    // Sent every step because speed, radius and the rest are plain fields that can change without
    // notice.
    m.crowd->updateAgentParameters(a->crowdIndex_, &p);
    if (!a->updatePosition) m.follow(*a);
  }
  if (dt > 0) m.crowd->update(dt, nullptr);
  // A second loop, since positions are final only after the whole crowd has advanced. Agents let
  // go above have index -1 and are skipped.
  for (NavMeshAgent* a : m.agents)
    if (a->crowdIndex_ >= 0 && a->updatePosition) m.lead(*a, dt);
}

// ---------------------------------------------------------------- the agent

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->untrack(*this);
}

void NavMeshAgent::onAttach() { NavigationSystem::in(sceneObject().engine()).track(*this); }

std::unique_ptr<Component> NavMeshAgent::clone() const {
  auto c = std::make_unique<NavMeshAgent>();
  c->speed = speed;
  c->angularSpeed = angularSpeed;
  c->acceleration = acceleration;
  c->stoppingDistance = stoppingDistance;
  c->radius = radius;
  c->height = height;
  c->updatePosition = updatePosition;
  c->updateRotation = updateRotation;
  return c;
}

// Without a slot to be had, an earlier destination is kept; a target off the mesh clears it. What
// is stored is the target as given, not the mesh point the crowd walks to, so a new mesh can look
// it up afresh.
bool NavMeshAgent::setDestination(Vec3 target) {
  if (!system_) return false;
  NavigationSystem::Impl& m = system_->impl();
  if (!m.ensureAgent(*this)) return false;
  if (!m.request(*this, target)) {
    hasDestination_ = false;
    return false;
  }
  destination_ = target;
  hasDestination_ = true;
  return true;
}

void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  if (system_ && system_->impl().agentOf(*this)) system_->impl().crowd->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().agentOf(*this) : nullptr;
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().agentOf(*this) : nullptr;
  // The crowd's target alone is not enough: after a failed search the state is FAILED while
  // hasDestination_ is still set.
  return ag && hasDestination_ && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
         ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

float NavMeshAgent::remainingDistance() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().agentOf(*this) : nullptr;
  if (!ag || !hasPath()) return 0;
  const Vec3 target = vec(ag->targetPos);
  // With no corners known yet the straight line stands in, which can be shorter than the path to
  // come.
  if (pathPending() || ag->ncorners == 0) return distance(vec(ag->npos), target);
  // Through the corners the crowd knows, then straight on to the target.
  float d = 0;
  Vec3 at = vec(ag->npos);
  // From (0,0,0) through corners (3,0,0) and (3,0,4) this gives 3 + 4 = 7. If the last is not the
  // path's end and the target is (3,0,10), the line below adds 6, making 13.
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c = vec(&ag->cornerVerts[i * 3]);
    d += distance(at, c);
    at = c;
  }
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += distance(at, target);
  return d;
}

Vec3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().agentOf(*this) : nullptr;
  return ag ? vec(ag->nvel) : Vec3{};
}

Vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().agentOf(*this) : nullptr;
  return ag ? vec(ag->vel) : Vec3{};
}

Vec3 NavMeshAgent::nextPosition() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().agentOf(*this) : nullptr;
  return ag ? vec(ag->npos) : transform().position();
}

bool NavMeshAgent::isOnNavMesh() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().agentOf(*this) : nullptr;
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::warp(Vec3 position) {
  if (!system_) return false;
  NavigationSystem::Impl& m = system_->impl();
  if (!m.crowd) return false;
  dtPolyRef ref = 0;
  float at[3];
  // Looked up before anything changes, so a failed lookup leaves the path and the position as they
  // were.
  if (!m.nearest(position, ref, at)) return false;
  // Cleared before rejoining, or addToCrowd would request the old destination again.
  hasDestination_ = false;
  m.removeFromCrowd(*this);
  // Must come before ensureAgent, which joins the agent at its object's position. For an inactive
  // object that call returns false, though the object has been moved.
  transform().setPosition(vec(at));
  return m.ensureAgent(*this);
}

}  // namespace eng

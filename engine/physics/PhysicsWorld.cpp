/*
 * Runs the 3D simulation on Bullet and keeps it matched to the scene's colliders and rigid bodies.
 * Attached or refreshed colliders are queued, and a sync turns them into records: solid ones below
 * a body become parts of its compound, while static ones and triggers get a collision object of
 * their own. Each step syncs the scene in, simulates, writes dynamic bodies back to their
 * transforms, collects the touching pairs, compares them with the last step's and only then calls
 * the behaviours. Raycasts process the queue first, then ask the same Bullet world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ScriptGuard.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/MeshCollider.h"

namespace eng {
namespace {

// Broadphase groups: colliders without a body only ever meet bodies (the
// level's static pieces never pair with each other); bodies and their
// triggers meet everything.
constexpr int kGroupStatic = 1;
constexpr int kGroupBody = 2;

// Default surface: friction as a stone floor, no bounce.
constexpr float kFriction = 0.6f;
constexpr float kRestitution = 0;
// A pair counts as touching from this separation on; once touching it lasts
// as long as Bullet keeps a contact point for it (a small hysteresis, so
// that resting contacts do not flicker).
constexpr float kTriggerTouch = 0;
constexpr float kContactTouch = 0.001f;
// Bodies slower than this (units and radians per second) may fall asleep.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
// Rays longer than this are cut to it (Bullet needs an end point).
constexpr float kMaxRay = 1e5f;

// Decides per pair and step whether Bullet tests it.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, const PhysicsWorld::Impl& world)
      : btCollisionDispatcher(config), world_(world) {}
  // Pairs of two inactive objects are skipped, which includes a sleeping body on a static piece,
  // as static pieces are kept asleep. Bullet's own test is replaced, not extended, so the layer
  // and body rules in pairAllowed decide the rest.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->isActive() && !b->isActive()) return false;
    auto* ta = static_cast<const ObjectTag*>(a->getUserPointer());
    auto* tb = static_cast<const ObjectTag*>(b->getUserPointer());
    return ta && tb && world_.pairAllowed(*ta, *tb);
  }

 private:
  const PhysicsWorld::Impl& world_;
};

// Calls f on every active and enabled behaviour of the objects that hear
// about a collider: its own object and, when it sits below its body, the
// body's object.
template <class F>
void toBehavioursOf(Collider& c, const char* callback, F&& f) {
  std::vector<SceneObject*> targets{&c.sceneObject()};
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->sceneObject() != targets[0])
    targets.push_back(&rb->sceneObject());
  for (SceneObject* o : targets) {
    // The behaviours are listed before the first call, because a callback may add or remove
    // components while they are being walked. Each is checked again just before its turn, so one
    // that an earlier callback destroyed or disabled is passed over.
    std::vector<Ref<Behaviour>> list;
    for (auto& comp : o->components())
      if (Behaviour* b = asBehaviour(comp.get())) list.emplace_back(b);
    for (auto& r : list)
      if (Behaviour* b = r.get(); b && !b->destroyRequested() && b->isActiveAndEnabled())
        guarded(*b, callback, [&] { f(*b); });
  }
}

bool wanted(const Collider& c) { return c.alive() && c.enabled() && c.sceneObject().activeInHierarchy(); }


}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::Impl::Impl() {
  // The dispatcher only stores the reference to this half-built Impl; it is first used when pairs
  // are tested. The world keeps pointers to the dispatcher, broadphase, solver and configuration,
  // so it must be declared after them to be destroyed first.
  dispatcher = std::make_unique<Dispatcher>(&config, *this);
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
  world->setGravity(btVector3(0, -9.81f, 0));
  // Only moving objects get their bounds renewed each step; the world
  // renews those of static colliders itself when they move.
  world->setForceUpdateAllAabbs(false);
  std::fill(std::begin(layerMatrix), std::end(layerMatrix), 0xFFFFFFFFu);
}

// Objects leave the Bullet world before their records free them. The back pointers are cleared
// because colliders and bodies may outlive the world, and their destructors would otherwise call
// untrack on it.
PhysicsWorld::Impl::~Impl() {
  for (auto& [c, r] : colliderRecords) {
    if (r->object) world->removeCollisionObject(r->object.get());
    const_cast<Collider*>(c)->record_ = nullptr;
  }
  for (auto& [rb, b] : bodyRecords) {
    if (b->body) world->removeRigidBody(b->body.get());
    const_cast<Rigidbody*>(rb)->record_ = nullptr;
  }
  for (Collider* c : colliders) c->world_ = nullptr;
  for (Rigidbody* rb : bodies) rb->world_ = nullptr;
  colliderRecords.clear();
  bodyRecords.clear();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::Impl& PhysicsWorld::impl() const {
  if (!tookExisting_) {
    // Colliders and bodies made before the world came take part too.
    tookExisting_ = true;
    auto* self = const_cast<PhysicsWorld*>(this);
    for (auto& o : engine().objects())
      for (auto& comp : o->components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ != this) self->track(*c);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ != this) self->track(*rb);
      }
  }
  return *impl_;
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(const Engine& engine) { return engine.system<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return fromBt(impl().world->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  impl().world->setGravity(toBt(g));
  // Bodies take the new gravity at the next full sync, through applyBodySettings. That also wakes
  // them, so a body asleep under the old gravity starts to move.
  for (Rigidbody* rb : impl().bodies)
    if (rb->record_) rb->record_->settingsDirty = true;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    logLine("Layer collision " + std::to_string(a) + " / " + std::to_string(b) + " refused: layers run from 0 to 31");
    return;
  }
  // Both directions are written because layerAllowed reads just one: ignoring 8 and 9 clears bit 9
  // in row 8 and bit 8 in row 9. Pairs that already touch are dropped at the next step, since
  // gatherContacts asks pairAllowed again.
  auto set = [&](int x, int y) {
    if (ignore)
      impl().layerMatrix[x] &= ~(1u << y);
    else
      impl().layerMatrix[x] |= 1u << y;
  };
  set(a, b);
  set(b, a);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && impl().layerAllowed(a, b);
}

std::size_t PhysicsWorld::colliderCount() const { return impl().colliderRecords.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl().bodyRecords.size(); }

// ---------------------------------------------------------------- tracking

void PhysicsWorld::track(Collider& c) {
  Impl& m = impl();
  // A refresh comes here for a collider that is already listed, so it is added to the list once
  // but queued each time.
  if (c.world_ != this) {
    c.world_ = this;
    m.colliders.add(c);
  }
  m.pending.push_back(&c);
}

void PhysicsWorld::untrack(Collider& c) {
  // Uses impl_ directly: impl() could start its scan of the engine's objects while this collider
  // is being destroyed.
  Impl& m = *impl_;
  m.destroyRecord(c);
  m.colliders.remove(c);
  // A collider can be queued more than once, so every entry goes; one left behind would dangle at
  // the next sync.
  std::erase(m.pending, &c);
  c.world_ = nullptr;
}

void PhysicsWorld::track(Rigidbody& rb) {
  Impl& m = impl();
  rb.world_ = this;
  m.bodies.add(rb);
  // The colliders below it now belong to it.
  for (Collider* c : rb.sceneObject().getComponentsInChildren<Collider>(true))
    if (c->world_ == this) m.pending.push_back(c);
}

void PhysicsWorld::untrack(Rigidbody& rb) {
  Impl& m = *impl_;
  // The record goes first, while the body is still listed, and its colliders are queued to be
  // taken in without it.
  m.destroyBody(rb);
  m.bodies.remove(rb);
  rb.world_ = nullptr;
}

void PhysicsWorld::velocities(const Rigidbody& rb, Vec3& linear, Vec3& angular) const {
  linear = rb.velocity();
  angular = rb.angularVelocity();
}

// ---------------------------------------------------------------- records

bool PhysicsWorld::Impl::pairAllowed(const ObjectTag& a, const ObjectTag& b) const {
  // A tag names either a body or a single collider. For a trigger the body comes from its record,
  // so a trigger never pairs with the solid parts or other triggers of its own body.
  const BodyRecord* ba = a.body ? a.body : a.collider->body;
  const BodyRecord* bb = b.body ? b.body : b.collider->body;
  if (ba && ba == bb) return false;
  if (!layerAllowed(layerOf(a), layerOf(b))) return false;
  const bool trigger = (a.collider && a.collider->isTrigger()) || (b.collider && b.collider->isTrigger());
  // For a trigger any body will do, a kinematic one included. A solid pair needs a dynamic body,
  // so a kinematic platform resting on a static floor is not tested.
  if (trigger) return ba || bb;
  return (ba && ba->dynamic()) || (bb && bb->dynamic());
}

// Callbacks go out after the solver has changed the velocities, so the one fullSync saved is used.
// A static collider, or one whose body has no record, counts as at rest.
Vec3 PhysicsWorld::Impl::velocityBefore(const Collider& c) {
  const Rigidbody* rb = c.attachedRigidbody();
  return rb && rb->record_ ? rb->record_->velocityBefore : Vec3{};
}

// A body is filtered by the layer of its own object, whatever layers its solid colliders sit on.
// Raycasts differ: they test each collider's own layer.
int PhysicsWorld::Impl::layerOf(const ObjectTag& tag) const {
  return tag.body ? tag.body->rb->sceneObject().layer() : tag.collider->collider->sceneObject().layer();
}

// The index matters only for a body, where it is the child's place in the compound. A collider
// with its own object ignores it, so a mesh's triangle number may be passed as it is.
Collider* PhysicsWorld::Impl::colliderOf(const ObjectTag& tag, int childIndex) const {
  if (tag.collider) return tag.collider->collider;
  if (tag.body && childIndex >= 0 && static_cast<std::size_t>(childIndex) < tag.body->children.size())
    return tag.body->children[static_cast<std::size_t>(childIndex)]->collider;
  return nullptr;
}

// The object's scale is read here and built into the shape. Later placement updates carry only
// position and rotation, so a new scale takes effect when the record is made again, as after
// refresh().
void PhysicsWorld::Impl::createRecord(Collider& c) {
  const Vec3 scale = c.transform().lossyScale();
  std::string fault = c.sizeFault(scale);
  Rigidbody* rb = c.attachedRigidbody();
  if (rb && !rb->alive()) rb = nullptr;
  if (fault.empty() && rb && dynamic_cast<MeshCollider*>(&c))
    fault = "a triangle mesh serves as static geometry only, not as part of the rigid body on '" +
            rb->sceneObject().name() + "'";
  if (!fault.empty()) {
    // The flag keeps the message to one line per fault and stops later syncs from trying again,
    // until refresh() clears it.
    if (!c.refused_) logLine(std::string(c.kindName()) + " on '" + c.sceneObject().name() + "' refused: " + fault);
    c.refused_ = true;
    return;
  }
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &c;
  rec->shape = makeShape(c, scale, rec->mesh);
  if (!rec->shape) return;
  if (rb && !c.isTrigger) {
    BodyRecord* b = ensureBody(*rb);
    rec->body = b;
    b->children.push_back(rec.get());
    b->dirty = true;
  } else {
    // A collision object of its own: a static collider, or a trigger that
    // follows its object (and its body, when it has one).
    rec->body = rb ? ensureBody(*rb) : nullptr;
    rec->object = std::make_unique<btCollisionObject>();
    rec->object->setCollisionShape(rec->shape.get());
    int flags = rec->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rec->object->setCollisionFlags(flags);
    rec->object->setFriction(kFriction);
    rec->object->setRestitution(kRestitution);
    rec->tag.collider = rec.get();
    // The tag lives inside the heap-allocated record, so its address stays good when the
    // unique_ptr is moved into the map below.
    rec->object->setUserPointer(&rec->tag);
    rec->fixed = !rec->body && c.sceneObject().isStatic();
    // Placed before it joins the world, so that Bullet works out its first bounds at the right
    // spot.
    placeStandalone(*rec, true);
    // Static pieces sleep (Bullet leaves their bounds alone); a body's
    // trigger moves with the body and stays awake.
    rec->object->forceActivationState(rec->body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world->addCollisionObject(rec->object.get(), rec->body ? kGroupBody : kGroupStatic,
                              rec->body ? (kGroupStatic | kGroupBody) : kGroupBody);
  }
  c.record_ = rec.get();
  colliderRecords[&c] = std::move(rec);
}

// Does nothing for a collider without a record, so callers need not check. The Bullet object or
// body leaves the world before the shape it uses is freed with the record.
void PhysicsWorld::Impl::destroyRecord(Collider& c) {
  auto it = colliderRecords.find(&c);
  if (it == colliderRecords.end()) return;
  ColliderRecord& r = *it->second;
  if (r.object) world->removeCollisionObject(r.object.get());
  if (r.body && !r.object) {
    // A solid part of a body: the body leaves the world until its compound
    // is built again without this shape.
    BodyRecord& b = *r.body;
    std::erase(b.children, &r);
    // The btRigidBody itself is kept, so that rebuildBody can carry its velocity over to the new
    // one.
    if (b.body && b.body->isInWorld()) world->removeRigidBody(b.body.get());
    b.dirty = true;
  }
  c.record_ = nullptr;
  colliderRecords.erase(it);
}

// Makes only the record. It starts dirty, so the Bullet body is built by rebuildBody once the
// queued colliders have joined as children.
BodyRecord* PhysicsWorld::Impl::ensureBody(Rigidbody& rb) {
  if (rb.record_) return rb.record_;
  auto b = std::make_unique<BodyRecord>();
  b->rb = &rb;
  b->tag.body = b.get();
  rb.record_ = b.get();
  BodyRecord* out = b.get();
  bodyRecords[&rb] = std::move(b);
  return out;
}

void PhysicsWorld::Impl::destroyBody(Rigidbody& rb) {
  auto it = bodyRecords.find(&rb);
  if (it == bodyRecords.end()) return;
  BodyRecord* b = it->second.get();
  if (b->body && b->body->isInWorld()) world->removeRigidBody(b->body.get());
  // Its colliders are taken in again: static, or with another body.
  std::vector<Collider*> own;
  // Collected first, because destroyRecord erases from the map being walked. The body's record
  // must also last until this is done, as destroyRecord still reaches it through the collider's
  // record.
  for (auto& [c, r] : colliderRecords)
    if (r->body == b) own.push_back(const_cast<Collider*>(c));
  for (Collider* c : own) {
    destroyRecord(*c);
    pending.push_back(c);
  }
  rb.record_ = nullptr;
  bodyRecords.erase(it);
}

// Builds the compound and a fresh Bullet body from the present children and placement. An earlier
// body hands on its velocity; a first one starts with the velocity stored on the Rigidbody.
void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  const bool had = b.body != nullptr;
  btVector3 linear(0, 0, 0), angular(0, 0, 0);
  if (had) {
    linear = b.body->getLinearVelocity();
    angular = b.body->getAngularVelocity();
    if (b.body->isInWorld()) world->removeRigidBody(b.body.get());
    b.body.reset();
  }
  const Transform& t = rb.transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  const Quat inv = rot.inverse();

  // The parts in the body's frame, and their volume-weighted centre.
  std::vector<btTransform> parts;
  Vec3 com{};
  float volume = 0;
  for (ColliderRecord* r : b.children) {
    Vec3 p;
    Quat q;
    colliderPose(*r->collider, p, q);
    // Undoes the body's translation and rotation, leaving the part's place in the body's axes.
    const Vec3 local = inv * (p - pos);
    parts.emplace_back(toBt((inv * q).normalized()), toBt(local));
    const float v = colliderVolume(*r->collider, r->collider->transform().lossyScale());
    com += local * v;
    volume += v;
  }
  // Bullet takes the compound's origin as the centre of mass, so the parts are shifted by this. A
  // volume of 1 at x = 0 and one of 3 at x = 2 give (0 + 6) / 4 = 1.5, and the parts then sit at
  // -1.5 and 0.5. Without volume the object's origin serves.
  b.comLocal = volume > 0 ? com / volume : Vec3{};
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    parts[i].setOrigin(parts[i].getOrigin() - toBt(b.comLocal));
    b.compound->addChildShape(parts[i], b.children[i]->shape.get());
    // Must match the order of `children`, since contacts and ray hits name a part by this index.
    b.children[i]->childIndex = static_cast<int>(i);
  }

  // Bullet reads a mass of zero as immovable; the kinematic flag set further down then lets the
  // object's transform drive it.
  const float mass = rb.isKinematic() ? 0.0f : rb.mass();
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (b.children.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a small ball's, for a body without shape
    else
      b.compound->calculateLocalInertia(mass, inertia);
  }
  // No motion state is given, so placements are passed by hand: in through syncBodyIn, out through
  // writeBodyOut.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = btTransform(toBt(rot), toBt(pos + rot * b.comLocal));
  info.m_friction = rb.friction();
  info.m_restitution = kRestitution;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b.tag);
  if (rb.isKinematic()) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Asleep, it would lose its pairs with other inactive objects in needsCollision.
    b.body->setActivationState(DISABLE_DEACTIVATION);
  }
  world->addRigidBody(b.body.get(), kGroupBody, kGroupStatic | kGroupBody);
  // Comes after addRigidBody, which gives a dynamic body the world's gravity and would undo a
  // setting made earlier. It comes before the velocities and forces, which need the axis factors
  // set here.
  applyBodySettings(b);

  if (!rb.isKinematic()) {
    if (had) {
      // The factors are 0 on frozen axes, so a body frozen since its last build does not keep
      // drifting along them.
      b.body->setLinearVelocity(linear * b.body->getLinearFactor());
      b.body->setAngularVelocity(angular * b.body->getAngularFactor());
    } else {
      b.body->setLinearVelocity(toBt(rb.pendingVelocity_) * b.body->getLinearFactor());
      b.body->setAngularVelocity(toBt(rb.pendingAngular_) * b.body->getAngularFactor());
    }
    b.body->applyCentralForce(toBt(rb.pendingForce_));
    b.body->applyCentralImpulse(toBt(rb.pendingImpulse_));
    b.body->applyTorque(toBt(rb.pendingTorque_));
    b.body->applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
    // Fast small bodies are swept, so that they do not pass through walls.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const float smallest = std::min({extent.x(), extent.y(), extent.z()});
    if (!b.children.empty() && smallest > 0) {
      // With a smallest extent of 1, a move of more than 0.5 in one step is swept with a sphere of
      // radius 0.4. A body without shape is left unswept.
      b.body->setCcdMotionThreshold(0.5f * smallest);
      b.body->setCcdSweptSphereRadius(0.4f * smallest);
    }
  }
  // Cleared so that a later rebuild does not apply them twice. A kinematic body skips the block
  // above, so its stored forces are dropped.
  rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingTorque_ = rb.pendingAngularImpulse_ = Vec3{};
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
  b.dirty = false;
  b.settingsDirty = false;
}

// Needs a built Bullet body. With drag 1 the damping is 1 - e^-1, about 0.63, and with drag 0 it
// is 0. The body is woken at the end, so that a sleeping one feels the change.
void PhysicsWorld::Impl::applyBodySettings(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  // Drag d makes velocity decay as e^(-d t); Bullet's damping is the share
  // lost per second.
  body.setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
  body.setFriction(rb.friction());
  const std::uint32_t k = rb.constraints();
  body.setLinearFactor(btVector3(k & FreezePositionX ? 0.0f : 1.0f, k & FreezePositionY ? 0.0f : 1.0f,
                                 k & FreezePositionZ ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3(k & FreezeRotationX ? 0.0f : 1.0f, k & FreezeRotationY ? 0.0f : 1.0f,
                                  k & FreezeRotationZ ? 0.0f : 1.0f));
  // The flag matters as well as the vector: without it, setting the world's gravity would hand
  // gravity back to a body that has it switched off.
  if (rb.useGravity() && !rb.isKinematic()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world->getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  body.activate(true);
  b.settingsDirty = false;
}

// ---------------------------------------------------------------- placement

void PhysicsWorld::Impl::placeStandalone(ColliderRecord& r, bool force) {
  Vec3 p;
  Quat q;
  colliderPose(*r.collider, p, q);
  // The comparison is exact, so an object left alone costs no update, and the smallest move
  // counts.
  if (!force && p == r.lastPosition && q == r.lastRotation) {
    // Still again: a static piece goes back to sleep.
    if (!r.body && r.object->getActivationState() == ACTIVE_TAG) r.object->forceActivationState(ISLAND_SLEEPING);
    return;
  }
  r.lastPosition = p;
  r.lastRotation = q;
  r.object->setWorldTransform(btTransform(toBt(q), toBt(p)));
  // A forced placement happens while the record is being made, when the object is not yet in the
  // world and has no bounds to renew.
  if (force) return;
  // A static piece that moves is awake for the step, so that sleeping
  // bodies it reaches are tested.
  if (!r.body) r.object->forceActivationState(ACTIVE_TAG);
  world->updateSingleAabb(r.object.get());
}

void PhysicsWorld::Impl::syncBodyIn(BodyRecord& b) {
  if (b.settingsDirty) applyBodySettings(b);
  const Transform& t = b.rb->transform();
  if (!b.dynamic()) {
    // Kinematic: follows its object; Bullet derives its velocity from the move.
    const Quat q = t.rotation();
    // The Bullet body sits at the centre of mass, hence the offset. Only the world transform is
    // set: Bullet compares it with the interpolation transform to find the velocity, so setting
    // both would make a moving platform appear to stand still.
    b.body->setWorldTransform(btTransform(toBt(q), toBt(t.position() + q * b.comLocal)));
    return;
  }
  // Compared in local terms with what was last stored, so a parent that moves does not drag a
  // dynamic body along.
  if (t.localPosition() == b.writtenPosition && t.localRotation() == b.writtenRotation) return;
  // Moved by hand since the last step: the body jumps there, keeping its velocity.
  const Quat q = t.rotation();
  const btTransform to(toBt(q), toBt(t.position() + q * b.comLocal));
  b.body->setWorldTransform(to);
  b.body->setInterpolationWorldTransform(to);
  b.body->activate(true);
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
}

void PhysicsWorld::Impl::writeBodyOut(BodyRecord& b) {
  // A sleeping body has not moved, so its transform is left alone. Kinematic bodies are skipped
  // because their object leads.
  if (!b.body || !b.dynamic() || !b.body->isActive()) return;
  Transform& t = b.rb->transform();
  const btTransform& w = b.body->getWorldTransform();
  const Quat q = fromBt(w.getRotation()).normalized();
  // Reverses the offset of syncBodyIn: unrotated, with a centre of mass 1 above the origin, a
  // Bullet body at height 6 puts the object at 5.
  t.setPosition(fromBt(w.getOrigin()) - q * b.comLocal);
  t.setRotation(q);
  // Read back from the transform rather than computed, so that rounding in the change to local
  // values is not taken for a move by hand.
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Impl::processPending() {
  // The queue is swapped out because handling a collider may queue others; the loop runs until
  // none are left. A collider listed twice is simply made again.
  while (!pending.empty()) {
    std::vector<Collider*> list;
    list.swap(pending);
    for (Collider* c : list) {
      if (c->world_ == nullptr) continue;
      destroyRecord(*c);
      if (wanted(*c) && !c->refused_) createRecord(*c);
    }
  }
  // Bodies wait until the whole queue is done, so one that gains several colliders is built once,
  // with all of them.
  for (Rigidbody* rb : bodies)
    if (BodyRecord* b = rb->record_; b && b->dirty) rebuildBody(*b);
}

void PhysicsWorld::Impl::fullSync() {
  processPending();
  // Objects that were deactivated or destroyed leave; those that came back join.
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    // Bodies go before colliders, so the colliders that destroyBody released are looked at again
    // in the loop below.
    Rigidbody& rb = *bodies[i];
    const bool want = rb.alive() && rb.sceneObject().activeInHierarchy();
    if (!want && rb.record_) destroyBody(rb);
  }
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider& c = *colliders[i];
    const bool want = wanted(c);
    if (!want && c.record_)
      destroyRecord(c);
    else if (want && !c.record_ && !c.refused_)
      createRecord(c);
  }
  // A second pass, because the two loops above may have added or removed parts of a body after
  // processPending built it.
  for (Rigidbody* rb : bodies)
    if (BodyRecord* b = rb->record_; b && b->dirty) rebuildBody(*b);
  for (Collider* c : colliders)
    if (ColliderRecord* r = c->record_; r && r->object && !r->fixed) placeStandalone(*r, false);
  for (Rigidbody* rb : bodies)
    if (BodyRecord* b = rb->record_; b && b->body) {
      syncBodyIn(*b);
      // Taken after settings and moves by hand but before the step, for the relative velocity in
      // collision callbacks.
      b->velocityBefore = fromBt(b->body->getLinearVelocity());
    }
}

// Handles queued colliders and dirty bodies only; moved, deactivated or reactivated objects wait
// for the full sync of the next step.
void PhysicsWorld::sync() { impl().processPending(); }

// ---------------------------------------------------------------- the step

void PhysicsWorld::physicsStep(float fixedDelta) {
  Impl& m = impl();
  m.fullSync();
  // With zero substeps allowed, Bullet makes a single step of exactly this length and carries no
  // remainder over. A delta of 0 skips the motion, but contacts and callbacks are still handled.
  if (fixedDelta > 0) m.world->stepSimulation(fixedDelta, 0, fixedDelta);
  // Written before the callbacks, so that behaviours see the placements this step produced.
  for (Rigidbody* rb : m.bodies)
    if (BodyRecord* b = rb->record_) m.writeBodyOut(*b);
  std::map<PairKey, PairState> triggers, contacts;
  m.gatherContacts(triggers, contacts);
  m.dispatchCallbacks(triggers, contacts);
}

void PhysicsWorld::Impl::gatherContacts(std::map<PairKey, PairState>& triggers,
                                        std::map<PairKey, PairState>& contacts) {
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold while two objects are merely close, so one without points is no
    // contact.
    if (points == 0) continue;
    auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
    // Asked again because a manifold may remain from before a layer was switched off or a collider
    // changed.
    if (!t0 || !t1 || !pairAllowed(*t0, *t1)) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* c0 = colliderOf(*t0, p.m_index0);
      Collider* c1 = colliderOf(*t1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger || c1->isTrigger;
      // a: the collider with the smaller id; the normal points from b to a.
      const bool swap = c0->instanceId() > c1->instanceId();
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      auto& map = trigger ? triggers : contacts;
      // Several points, even from different manifolds, can belong to one pair: they share an
      // entry, which keeps the smallest separation.
      auto [it, fresh] = map.try_emplace(PairKey{a->instanceId(), b->instanceId()});
      PairState& s = it->second;
      if (fresh) {
        s.a = a;
        s.b = b;
        s.minSeparation = std::numeric_limits<float>::infinity();
      }
      s.minSeparation = std::min(s.minSeparation, static_cast<float>(p.getDistance()));
      if (!trigger) {
        const Vec3 onBody0 = fromBt(p.getPositionWorldOnA()), onBody1 = fromBt(p.getPositionWorldOnB());
        const Vec3 n1to0 = fromBt(p.m_normalWorldOnB);
        s.points.push_back(swap ? PairContact{onBody1, onBody0, -n1to0, p.getDistance()}
                                : PairContact{onBody0, onBody1, n1to0, p.getDistance()});
      }
    }
  }
  // A pair that was not touching before starts only once it really touches.
  auto settle = [](std::map<PairKey, PairState>& now, const std::map<PairKey, PairState>& before, float touch) {
    // A solid pair 0.01 apart is dropped if it is new, as that exceeds 0.001, but stays if it was
    // already touching in the last step.
    std::erase_if(now, [&](const auto& e) { return !before.count(e.first) && e.second.minSeparation > touch; });
  };
  settle(triggers, triggerPairs, kTriggerTouch);
  settle(contacts, contactPairs, kContactTouch);
}

void PhysicsWorld::Impl::dispatchCallbacks(std::map<PairKey, PairState>& triggers,
                                           std::map<PairKey, PairState>& contacts) {
  enum class Kind { Enter, Stay, Exit };
  struct TriggerEvent {
    Kind kind;
    Ref<Collider> a, b;
  };
  // The events are listed and the pair maps replaced before any callback runs, so whatever a
  // behaviour changes cannot disturb the comparison with the last step.
  std::vector<TriggerEvent> events;
  for (auto& [key, s] : triggers) events.push_back({triggerPairs.count(key) ? Kind::Stay : Kind::Enter, s.a, s.b});
  for (auto& [key, s] : triggerPairs)
    if (!triggers.count(key)) events.push_back({Kind::Exit, s.a, s.b});
  std::vector<PairState> touches;
  // Solid pairs are reported only when they begin; a lasting contact stays in contactPairs and
  // causes no further call.
  for (auto& [key, s] : contacts)
    if (!contactPairs.count(key)) touches.push_back(s);
  triggerPairs = std::move(triggers);
  contactPairs = std::move(contacts);

  for (TriggerEvent& e : events) {
    // Both colliders must still be there to be handed over.
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      // If either collider is gone the event ends here for both sides, exits included. This is
      // looked up anew for the second side, since the first side's callback may have destroyed
      // one.
      if (!self || !other) break;
      switch (e.kind) {
        case Kind::Enter:
          toBehavioursOf(*self, "onTriggerEnter", [&](Behaviour& b) { b.onTriggerEnter(*other); });
          break;
        case Kind::Stay:
          toBehavioursOf(*self, "onTriggerStay", [&](Behaviour& b) { b.onTriggerStay(*other); });
          break;
        case Kind::Exit:
          toBehavioursOf(*self, "onTriggerExit", [&](Behaviour& b) { b.onTriggerExit(*other); });
          break;
      }
    }
  }
  for (PairState& s : touches) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? s.a : s.b).get();
      Collider* other = (side == 0 ? s.b : s.a).get();
      if (!self || !other) break;
      Collision c;
      c.collider = other;
      c.rigidbody = other->attachedRigidbody();
      c.thisCollider = self;
      // For a ball falling at (0, -5, 0) onto a static floor, the floor's side gets (0, -5, 0) and
      // the ball's side (0, 5, 0).
      c.relativeVelocity = velocityBefore(*other) - velocityBefore(*self);
      // Stored normals run from b to a, which is what side a expects; side b gets them negated.
      // Each side is given the points on the other's surface.
      for (const PairContact& p : s.points)
        c.contacts.push_back(side == 0 ? ContactPoint{p.onB, p.normal, p.separation}
                                       : ContactPoint{p.onA, -p.normal, p.separation});
      toBehavioursOf(*self, "onCollisionEnter", [&](Behaviour& b) { b.onCollisionEnter(c); });
    }
  }
}

// ---------------------------------------------------------------- raycasts

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& world;
  LayerMask mask;
  bool triggers;
  Collider* collider = nullptr;
  btVector3 normal;

  RayCallback(const PhysicsWorld::Impl& w, LayerMask m, bool t) : world(w), mask(m), triggers(t) {}

  bool usable(const Collider& c) const {
    return (triggers || !c.isTrigger) && (mask & layers::maskOf(c.sceneObject().layer())) != 0;
  }
  // Replaces Bullet's group filter, so the ray's mask and trigger choice alone decide. A body
  // passes whole here because its parts may sit on different layers.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
    if (!tag) return false;
    return tag->body ? true : usable(*tag->collider->collider);  // a body's parts are tested one by one
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* tag = static_cast<const ObjectTag*>(r.m_collisionObject->getUserPointer());
    // For a compound Bullet puts the child's index in this field. Without shape info -1 is passed,
    // which colliderOf needs only for a body.
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world.colliderOf(*tag, part);
    // Returning the fraction unchanged tells Bullet to go on searching the same range, so a part
    // the mask leaves out does not hide what lies behind it.
    if (!c || !usable(*c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, LayerMask mask,
                           QueryTriggers triggers) {
  const Vec3 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is refused too. The sum is not finite
  // as soon as one coordinate is not, which tests all three at once.
  if (dir == Vec3{} || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
  Impl& m = impl();
  // New and refreshed colliders are found at once, but objects moved since the last step are still
  // hit where that step had them.
  m.processPending();
  // An infinite distance is allowed and is cut here, so the hit must be measured against this
  // length: fraction 0.25 of 100 is a distance of 25.
  const float length = std::min(maxDistance, kMaxRay);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  RayCallback cb(m, mask, triggers == QueryTriggers::Collide);
  m.world->rayTest(from, to, cb);
  if (!cb.collider) return false;
  if (hit) {
    hit->distance = cb.m_closestHitFraction * length;
    hit->point = origin + dir * hit->distance;
    hit->normal = fromBt(cb.normal.normalized());
    hit->collider = cb.collider;
    hit->rigidbody = cb.collider->attachedRigidbody();
  }
  return true;
}

// Uses the current engine's world and reports no hit when there is no engine or it has no physics
// world.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, LayerMask mask, QueryTriggers triggers) {
  Engine* e = Engine::currentOrNull();
  PhysicsWorld* w = e ? PhysicsWorld::of(*e) : nullptr;
  return w && w->raycast(origin, direction, maxDistance, hit, mask, triggers);
}

}  // namespace eng

#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DWorld.h"

namespace eng {
namespace {

constexpr float kRadToDeg = 57.2957795f;
constexpr float kFriction = 0.4f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The turn about z of a rotation, in radians: where it takes the x axis.
float angleOf(const Quat& q) {
  const Vec3 x = q * Vec3::right();
  return std::atan2(x.y, x.x);
}

// The box's centre in the world's x-y plane.
Vec2 centreOf(const BoxCollider2D& c) {
  const Vec3 p = c.offset == Vec2{} ? c.transform().position() : c.transform().transformPoint({c.offset.x, c.offset.y, 0});
  return {p.x, p.y};
}

Vec2 halfExtents(const BoxCollider2D& c) {
  const Vec3 s = c.transform().lossyScale();
  return {c.size.x * std::fabs(s.x) * 0.5f, c.size.y * std::fabs(s.y) * 0.5f};
}

Vec2 rotate(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool wanted(const BoxCollider2D& c) { return c.alive() && c.sceneObject().activeInHierarchy(); }

b2FixtureDef fixtureDef(const BoxCollider2D& c, const b2PolygonShape& shape) {
  b2FixtureDef d;
  d.shape = &shape;
  d.density = 1;
  d.friction = kFriction;
  d.restitution = 0;
  d.isSensor = c.isTrigger;
  return d;
}

}  // namespace

// ---------------------------------------------------------------- bodies

void Rigidbody2D::setMass(float kg) {
  if (!(std::isfinite(kg) && kg > 0)) {
    logLine("Rigidbody2D on '" + sceneObject().name() + "': mass " + std::to_string(kg) +
            " refused, a mass must be positive; it stays " + std::to_string(mass_));
    return;
  }
  mass_ = kg;
  if (record_) record_->dirty = true;
}

void Rigidbody2D::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  if (record_) record_->dirty = true;
}

void Rigidbody2D::setGravityScale(float s) {
  gravityScale_ = std::isfinite(s) ? s : 0.0f;
  if (record_) record_->settingsDirty = true;
}

void Rigidbody2D::setDrag(float d) {
  drag_ = std::max(0.0f, d);
  if (record_) record_->settingsDirty = true;
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  if (record_) record_->settingsDirty = true;
}

void Rigidbody2D::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (record_) record_->settingsDirty = true;
}

Vec2 Rigidbody2D::velocity() const {
  return record_ && record_->body ? fromB2(record_->body->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  pendingVelocity_ = v;
  if (record_ && record_->body) record_->body->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return record_ && record_->body ? record_->body->GetAngularVelocity() * kRadToDeg : pendingAngular_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (record_ && record_->body) record_->body->SetAngularVelocity(degreesPerSecond / kRadToDeg);
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
  if (kinematic_) return;
  b2Body* b = record_ ? record_->body : nullptr;
  if (mode == ForceMode2D::Force) {
    if (b) b->ApplyForceToCenter(toB2(f), true); else pendingForce_ += f;
  } else {
    if (b) b->ApplyLinearImpulseToCenter(toB2(f), true); else pendingImpulse_ += f;
  }
}

Vec2 Rigidbody2D::position() const {
  if (record_ && record_->body) return fromB2(record_->body->GetPosition());
  const Vec3 p = transform().position();
  return {p.x, p.y};
}

bool Rigidbody2D::isSleeping() const { return record_ && record_->body && !record_->body->IsAwake(); }

// ---------------------------------------------------------------- world

PhysicsWorld2D::Impl::~Impl() {
  for (auto& [c, r] : colliderRecords) const_cast<BoxCollider2D*>(c)->record_ = nullptr;
  for (auto& [rb, b] : bodyRecords) const_cast<Rigidbody2D*>(rb)->record_ = nullptr;
  for (BoxCollider2D* c : colliders) c->world_ = nullptr;
  for (Rigidbody2D* rb : bodies) rb->world_ = nullptr;
  // The b2World frees its bodies and fixtures with itself.
}

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld2D::Impl& PhysicsWorld2D::impl() {
  if (!tookExisting_) {
    tookExisting_ = true;
    for (auto& o : engine().objects())
      for (auto& comp : o->components()) {
        if (auto* c = dynamic_cast<BoxCollider2D*>(comp.get()); c && c->world_ != this) track(*c);
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->world_ != this) track(*rb);
      }
  }
  return *impl_;
}

PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D* PhysicsWorld2D::of(const Engine& engine) { return engine.system<PhysicsWorld2D>(); }

Vec2 PhysicsWorld2D::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsWorld2D::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }
std::size_t PhysicsWorld2D::colliderCount() const { return impl_->colliderRecords.size(); }
std::size_t PhysicsWorld2D::bodyCount() const { return impl_->bodyRecords.size(); }

void PhysicsWorld2D::track(BoxCollider2D& c) {
  Impl& m = impl();
  if (c.world_ != this) {
    c.world_ = this;
    m.colliders.add(c);
  }
  m.pending.push_back(&c);
}

void PhysicsWorld2D::untrack(BoxCollider2D& c) {
  Impl& m = *impl_;
  m.destroyRecord(c);
  m.colliders.remove(c);
  std::erase(m.pending, &c);
  c.world_ = nullptr;
}

void PhysicsWorld2D::track(Rigidbody2D& rb) {
  Impl& m = impl();
  rb.world_ = this;
  m.bodies.add(rb);
  for (BoxCollider2D* c : rb.sceneObject().getComponentsInChildren<BoxCollider2D>(true))
    if (c->world_ == this) m.pending.push_back(c);
}

void PhysicsWorld2D::untrack(Rigidbody2D& rb) {
  Impl& m = *impl_;
  m.destroyBody(rb);
  m.bodies.remove(rb);
  rb.world_ = nullptr;
}

void PhysicsWorld2D::velocities(const Rigidbody2D& rb, Vec2& linear, float& angular) const {
  linear = rb.velocity();
  angular = rb.angularVelocity();
}

void PhysicsWorld2D::Impl::createRecord(BoxCollider2D& c) {
  const std::string fault = c.sizeFault(c.transform().lossyScale());
  if (!fault.empty()) {
    if (!c.refused_) logLine("BoxCollider2D on '" + c.sceneObject().name() + "' refused: " + fault);
    c.refused_ = true;
    return;
  }
  auto rec = std::make_unique<Collider2DRecord>();
  rec->collider = &c;
  Rigidbody2D* rb = c.sceneObject().getComponentInParent<Rigidbody2D>();
  if (rb && rb->alive()) {
    Body2DRecord* b = ensureBody(*rb);
    rec->body = b;
    b->parts.push_back(rec.get());
    b->dirty = true;
  } else {
    // A wall: a static body of its own.
    b2BodyDef def;
    def.type = b2_staticBody;
    rec->lastPosition = centreOf(c);
    rec->lastAngle = angleOf(c.transform().rotation());
    def.position = toB2(rec->lastPosition);
    def.angle = rec->lastAngle;
    rec->staticBody = world.CreateBody(&def);
    const Vec2 h = halfExtents(c);
    b2PolygonShape shape;
    shape.SetAsBox(h.x, h.y);
    const b2FixtureDef fd = fixtureDef(c, shape);
    rec->fixture = rec->staticBody->CreateFixture(&fd);
    rec->fixed = c.sceneObject().isStatic();
  }
  c.record_ = rec.get();
  colliderRecords[&c] = std::move(rec);
}

void PhysicsWorld2D::Impl::destroyRecord(BoxCollider2D& c) {
  auto it = colliderRecords.find(&c);
  if (it == colliderRecords.end()) return;
  Collider2DRecord& r = *it->second;
  if (r.staticBody) world.DestroyBody(r.staticBody);
  if (r.body) {
    std::erase(r.body->parts, &r);
    if (r.fixture && r.body->body) r.body->body->DestroyFixture(r.fixture);
    r.body->dirty = true;
  }
  c.record_ = nullptr;
  colliderRecords.erase(it);
}

Body2DRecord* PhysicsWorld2D::Impl::ensureBody(Rigidbody2D& rb) {
  if (rb.record_) return rb.record_;
  auto b = std::make_unique<Body2DRecord>();
  b->rb = &rb;
  rb.record_ = b.get();
  Body2DRecord* out = b.get();
  bodyRecords[&rb] = std::move(b);
  return out;
}

void PhysicsWorld2D::Impl::destroyBody(Rigidbody2D& rb) {
  auto it = bodyRecords.find(&rb);
  if (it == bodyRecords.end()) return;
  Body2DRecord& b = *it->second;
  // Its parts come back as walls, or with another body.
  std::vector<Collider2DRecord*> parts = b.parts;
  for (Collider2DRecord* p : parts) {
    p->fixture = nullptr;  // freed with the body below
    BoxCollider2D* c = p->collider;
    destroyRecord(*c);
    pending.push_back(c);
  }
  if (b.body) world.DestroyBody(b.body);
  rb.record_ = nullptr;
  bodyRecords.erase(it);
}

void PhysicsWorld2D::Impl::rebuildBody(Body2DRecord& b) {
  Rigidbody2D& rb = *b.rb;
  Vec2 velocity = rb.pendingVelocity_;
  float spin = rb.pendingAngular_ / kRadToDeg;
  if (b.body) {
    velocity = fromB2(b.body->GetLinearVelocity());
    spin = b.body->GetAngularVelocity();
    world.DestroyBody(b.body);
    b.body = nullptr;
  }
  const Transform& t = rb.transform();
  const Vec3 p = t.position();
  b2BodyDef def;
  def.type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  def.position.Set(p.x, p.y);
  def.angle = angleOf(t.rotation());
  b.body = world.CreateBody(&def);
  for (Collider2DRecord* part : b.parts) {
    const BoxCollider2D& c = *part->collider;
    const Vec2 h = halfExtents(c);
    const Vec2 local = rotate(centreOf(c) - Vec2{p.x, p.y}, -def.angle);
    b2PolygonShape shape;
    shape.SetAsBox(h.x, h.y, toB2(local), angleOf(c.transform().rotation()) - def.angle);
    const b2FixtureDef fd = fixtureDef(c, shape);
    part->fixture = b.body->CreateFixture(&fd);
  }
  if (!rb.isKinematic()) {
    // The density gives the shape of the mass; the body's mass sets its amount.
    b2MassData md;
    b.body->GetMassData(&md);
    const float ratio = md.mass > 0 ? rb.mass() / md.mass : 1.0f;
    md.I = md.mass > 0 ? md.I * ratio : rb.mass() * 0.1f;
    md.mass = rb.mass();
    b.body->SetMassData(&md);
    b.body->SetLinearVelocity(toB2(velocity));
    b.body->SetAngularVelocity(spin);
    b.body->ApplyForceToCenter(toB2(rb.pendingForce_), true);
    b.body->ApplyLinearImpulseToCenter(toB2(rb.pendingImpulse_), true);
  }
  rb.pendingForce_ = rb.pendingImpulse_ = Vec2{};
  applySettings(b);
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
  b.dirty = false;
}

void PhysicsWorld2D::Impl::applySettings(Body2DRecord& b) {
  Rigidbody2D& rb = *b.rb;
  b.body->SetGravityScale(rb.isKinematic() ? 0.0f : rb.gravityScale());
  b.body->SetLinearDamping(rb.drag());
  b.body->SetAngularDamping(rb.angularDrag());
  b.body->SetFixedRotation(rb.freezeRotation());
  b.body->SetAwake(true);
  b.settingsDirty = false;
}

void PhysicsWorld2D::Impl::syncBodyIn(Body2DRecord& b, float dt) {
  if (b.settingsDirty) applySettings(b);
  const Transform& t = b.rb->transform();
  const Vec3 p = t.position();
  const float angle = angleOf(t.rotation());
  if (b.rb->isKinematic()) {
    // Moves to its object over the step, pushing what is in the way.
    if (dt <= 0) return;
    const b2Vec2 now = b.body->GetPosition();
    float turn = angle - b.body->GetAngle();
    turn = std::remainder(turn, 6.2831853f);
    b.body->SetLinearVelocity(b2Vec2((p.x - now.x) / dt, (p.y - now.y) / dt));
    b.body->SetAngularVelocity(turn / dt);
    return;
  }
  if (t.localPosition() == b.writtenPosition && t.localRotation() == b.writtenRotation) return;
  b.body->SetTransform(b2Vec2(p.x, p.y), angle);
  b.body->SetAwake(true);
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
}

void PhysicsWorld2D::Impl::writeBodyOut(Body2DRecord& b) {
  if (!b.body || b.rb->isKinematic() || !b.body->IsAwake()) return;
  Transform& t = b.rb->transform();
  const b2Vec2 p = b.body->GetPosition();
  t.setPosition({p.x, p.y, t.position().z});
  t.setRotation(Quat::angleAxis(b.body->GetAngle() * kRadToDeg, {0, 0, 1}));
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
}

void PhysicsWorld2D::Impl::sync() {
  while (!pending.empty()) {
    std::vector<BoxCollider2D*> list;
    list.swap(pending);
    for (BoxCollider2D* c : list) {
      if (!c->world_) continue;
      destroyRecord(*c);
      if (wanted(*c) && !c->refused_) createRecord(*c);
    }
  }
  for (Rigidbody2D* rb : bodies)
    if (rb->record_ && !(rb->alive() && rb->sceneObject().activeInHierarchy())) destroyBody(*rb);
  for (BoxCollider2D* c : colliders) {
    const bool want = wanted(*c);
    if (!want && c->record_)
      destroyRecord(*c);
    else if (want && !c->record_ && !c->refused_)
      createRecord(*c);
  }
  for (Rigidbody2D* rb : bodies) {
    if (!(rb->alive() && rb->sceneObject().activeInHierarchy())) continue;
    Body2DRecord* b = ensureBody(*rb);
    if (b->dirty) rebuildBody(*b);
  }
  // Walls whose objects moved follow them.
  for (BoxCollider2D* c : colliders) {
    Collider2DRecord* r = c->record_;
    if (!r || !r->staticBody || r->fixed) continue;
    const Vec2 p = centreOf(*c);
    const float a = angleOf(c->transform().rotation());
    if (p == r->lastPosition && a == r->lastAngle) continue;
    r->lastPosition = p;
    r->lastAngle = a;
    r->staticBody->SetTransform(toB2(p), a);
  }
}

void PhysicsWorld2D::physicsStep(float dt) {
  Impl& m = impl();
  m.sync();
  for (Rigidbody2D* rb : m.bodies)
    if (Body2DRecord* b = rb->record_; b && b->body) m.syncBodyIn(*b, dt);
  if (dt > 0) m.world.Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* rb : m.bodies)
    if (Body2DRecord* b = rb->record_) m.writeBodyOut(*b);
}

}  // namespace eng

#pragma once
// Internal to engine/physics: the Box2D objects behind 2D colliders and bodies.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/TrackedList.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

struct Body2DRecord;

struct Collider2DRecord {
  BoxCollider2D* collider = nullptr;
  Body2DRecord* body = nullptr;   // the body it is a part of, or nullptr
  b2Body* staticBody = nullptr;   // its own static body when it has no body
  b2Fixture* fixture = nullptr;
  bool fixed = false;             // its object is flagged static: placed once
  Vec2 lastPosition;
  float lastAngle = 0;
};

struct Body2DRecord {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;
  std::vector<Collider2DRecord*> parts;
  bool dirty = true;          // parts or mass changed: the body is built again
  bool settingsDirty = false;
  Vec3 writtenPosition;       // local placement written after the last step
  Quat writtenRotation;
};

struct PhysicsWorld2D::Impl {
  Impl() = default;
  ~Impl();

  b2World world{b2Vec2(0, -9.81f)};
  TrackedList<BoxCollider2D, &BoxCollider2D::trackIndex_> colliders;
  std::vector<BoxCollider2D*> pending;
  TrackedList<Rigidbody2D, &Rigidbody2D::trackIndex_> bodies;
  std::unordered_map<const BoxCollider2D*, std::unique_ptr<Collider2DRecord>> colliderRecords;
  std::unordered_map<const Rigidbody2D*, std::unique_ptr<Body2DRecord>> bodyRecords;

  void sync();
  void createRecord(BoxCollider2D& c);
  void destroyRecord(BoxCollider2D& c);
  Body2DRecord* ensureBody(Rigidbody2D& rb);
  void destroyBody(Rigidbody2D& rb);
  void rebuildBody(Body2DRecord& b);
  void applySettings(Body2DRecord& b);
  void syncBodyIn(Body2DRecord& b, float dt);
  void writeBodyOut(Body2DRecord& b);
};

}  // namespace eng

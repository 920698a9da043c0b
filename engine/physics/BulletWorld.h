#pragma once
// Internal to engine/physics: the Bullet objects behind colliders and
// bodies. Nothing outside this folder includes it.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TrackedList.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct BodyRecord;

// What a Bullet collision object stands for: a body (its compound of solid
// colliders) or one collider of its own (a static collider, or a trigger,
// which follows its object even when it belongs to a body).
struct ObjectTag {
  BodyRecord* body = nullptr;
  struct ColliderRecord* collider = nullptr;
};

struct ColliderRecord {
  Collider* collider = nullptr;
  BodyRecord* body = nullptr;  // the body it belongs to, or nullptr
  int childIndex = -1;         // its place in the body's compound (solid colliders of a body)
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  // A collision object of its own (static colliders and triggers).
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  bool fixed = false;  // its object is flagged static: placed once
  Vec3 lastPosition;
  Quat lastRotation;
  bool isTrigger() const { return collider->isTrigger; }
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjectTag tag;
  std::vector<ColliderRecord*> children;  // the solid colliders, in compound order
  Vec3 comLocal;                          // centre of mass in the object's axes, from its origin
  bool dirty = true;                      // the compound must be built again
  bool settingsDirty = false;             // damping, gravity or constraints changed
  Vec3 velocityBefore;                    // linear velocity as the step began
  Vec3 writtenPosition;                   // local placement written after the last step
  Quat writtenRotation;
  bool dynamic() const { return !rb->isKinematic(); }
};

// Pairs of colliders keyed by their instance ids (smaller first), so that
// callbacks go out in a fixed order.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;
struct PairContact {
  Vec3 onA, onB;
  Vec3 normal;  // from b towards a
  float separation;
};
struct PairState {
  Ref<Collider> a, b;
  float minSeparation = 0;
  std::vector<PairContact> points;  // solid contacts only
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::uint32_t layerMatrix[32];

  TrackedList<Collider, &Collider::trackIndex_> colliders;  // every collider of the engine
  std::vector<Collider*> pending;                           // new or refreshed since the last sync
  TrackedList<Rigidbody, &Rigidbody::trackIndex_> bodies;
  std::unordered_map<const Collider*, std::unique_ptr<ColliderRecord>> colliderRecords;
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodyRecord>> bodyRecords;
  std::map<PairKey, PairState> triggerPairs, contactPairs;

  bool pairAllowed(const ObjectTag& a, const ObjectTag& b) const;
  bool layerAllowed(int a, int b) const { return (layerMatrix[a] >> b) & 1u; }

  void processPending();
  void fullSync();
  void createRecord(Collider& c);
  void destroyRecord(Collider& c);
  BodyRecord* ensureBody(Rigidbody& rb);
  void destroyBody(Rigidbody& rb);
  void rebuildBody(BodyRecord& b);
  void placeStandalone(ColliderRecord& r, bool force);
  void syncBodyIn(BodyRecord& b);
  void writeBodyOut(BodyRecord& b);
  void applyBodySettings(BodyRecord& b);
  void gatherContacts(std::map<PairKey, PairState>& triggers, std::map<PairKey, PairState>& contacts);
  void dispatchCallbacks(std::map<PairKey, PairState>& triggers, std::map<PairKey, PairState>& contacts);
  Collider* colliderOf(const ObjectTag& tag, int childIndex) const;
  int layerOf(const ObjectTag& tag) const;
  // The velocity a collider came in with: its body's as the step began.
  static Vec3 velocityBefore(const Collider& c);
};

// World placement (position, rotation) of a collider's shape: its object's
// placement moved by its centre.
void colliderPose(const Collider& c, Vec3& position, Quat& rotation);
// The Bullet shape of a collider at the given scale (with its mesh data).
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale, std::unique_ptr<btTriangleMesh>& mesh);
// The volume of a shape, for the centre of mass.
float colliderVolume(const Collider& c, Vec3 scale);

}  // namespace eng

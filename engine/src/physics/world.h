// Internal: the Bullet world behind the physics components, and what each component holds in it.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/handle.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "src/physics/trigger_tester.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Half the thickness of the disk that stands for a circle in the plane z = 0.
constexpr float kPlaneSlab = 1e-3f;

// Broadphase groups: which kinds of objects Bullet pairs for contacts.
enum Group : int {
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,  // kinematic bodies and character controllers
    kGroupSensor = 16,    // triggers: never paired by Bullet; the world tests them itself
};

// What a btCollisionObject's user pointer names (kept in its user index).
enum Role : int { kRoleProxy = 1, kRoleBody = 2 };

struct Body;
struct MeshData;

// The parameters a shape was built from; a change means rebuilding.
struct ShapeKey {
    Collider::Kind kind = Collider::Kind::Box;
    Vec3 a{0}, b{0};       // kind-specific sizes, centre
    Vec3 scale{1};
    const CollisionMesh* mesh = nullptr;
    bool convex = false;
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

// A built shape and its placement relative to the collider's object.
struct ShapeHolder {
    btCollisionShape* shape = nullptr;        // the shape to use (null: the collider has no usable shape)
    std::unique_ptr<btCollisionShape> owned;  // when the shape is this collider's own
    btTransform offset = btTransform::getIdentity();
    std::shared_ptr<MeshData> mesh;           // keeps a shared triangle mesh alive
    Vec3 scale{1};                            // scale baked into the shape
};

// One collider's presence in the world.
struct Proxy {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    uint32_t serial = 0;
    bool trigger = false;
    bool controller = false;
    Body* body = nullptr;       // the body this collider belongs to, if any
    int child = -1;             // index among the body's solid shapes
    btTransform relative = btTransform::getIdentity();  // collider object relative to the body's object
    std::unique_ptr<btCollisionObject> own;  // static colliders, triggers and controllers
    ShapeHolder shape;
    ShapeKey key;
    uint64_t stamp = ~0ull;
    bool orphan = false;        // its body went away without telling; re-joins at the next sync
    bool standing = false;      // its own object is in Bullet's broadphase only (a static collider or trigger)
    bool checkFields = true;    // its fields are read at the next step (then, standing, only when it moves)

    btCollisionObject* collisionObject() const;
    // World placement of the shape (offset included).
    btTransform ShapeWorld() const;
};

struct Body {
    Rigidbody* rb = nullptr;
    GameObject* object = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btRigidBody> bt;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<Proxy*> solids;    // in the order of the shape's children
    std::vector<Proxy*> triggers;  // with objects of their own, following the body
    std::vector<Joint*> joints;    // joints that use this body
    uint64_t stamp = ~0ull;
    bool kinematic = false;
    bool inBtWorld = false;
    bool dirty = false;            // the shape must be rebuilt before the next use
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true;
    int constraints = 0;
    const Rigidbody2D* planar = nullptr;  // a 2-D body: held to its plane, its own gravity scale
    float gravityScale = 1;
    Vec3 force{0}, torque{0};      // applied over the next step
    bool hasTarget = false;        // a kinematic move waiting for the next step
    btTransform target;
};

struct Joint {
    HingeJoint* hinge = nullptr;
    std::unique_ptr<btHingeConstraint> bt;
    Body* a = nullptr;
    Body* b = nullptr;
    float breakForce = 0;
};

// Shared triangle meshes: one Bullet mesh per CollisionMesh.
struct MeshData {
    std::shared_ptr<CollisionMesh> source;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct ContactData {
    Vec3 point, normal;  // normal from b towards a
    float separation;
};

struct PairState {
    Ref<Collider> a, b;  // a has the lower serial
    bool trigger = false;
    bool seen = false;   // touching after this step
    bool fresh = false;  // not yet announced
    std::vector<ContactData> contacts;
    Vec3 relativeVelocity{0};  // velocity of b minus a
};

struct PendingEvent {
    EventKind kind;
    Ref<Collider> a, b;
    uint32_t serialA, serialB;
    std::vector<ContactData> contacts;
    Vec3 relativeVelocity{0};
};

struct PendingBreak {
    Ref<HingeJoint> joint;
    float force;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Membership (called from the components' enable and disable).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddJoint(HingeJoint& j);
    void RemoveJoint(HingeJoint& j);
    // Silent removal from a destructor (the engine is tearing down): nothing is rebuilt now.
    void Forget(Collider& c);
    void Forget(Rigidbody& rb);
    void ShapeChanged(Collider& c);
    void BodyChanged(Rigidbody& rb);

    // Stepping.
    void Step(float dt);
    void Deliver();
    // Brings Bullet up to date with moved transforms (full: also with changed fields).
    void Sync(bool full);
    void SyncIfMoved();

    // Queries.
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask, bool hitTriggers, RaycastHit* hit,
                 std::vector<RaycastHit>* all);
    int OverlapSphere(const Vec3& p, float r, LayerMask mask, bool hitTriggers, std::span<Ref<Collider>> out);
    // Colliders whose cut with the plane z = 0 touches the circle.
    int OverlapCircle(const Vec2& p, float r, LayerMask mask, bool hitTriggers, std::span<Ref<Collider>> out);
    bool ColliderRaycast(const Collider& c, const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit);

    // Character controller.
    uint32_t Move(CharacterController& cc, const Vec3& displacement);

    // Body access for the component API.
    Body* BodyOf(const Rigidbody& rb) const { return rb.body_; }
    void Wake(Body& b);
    void ApplyTarget(Body& b, const btTransform& t);

    Vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    btDiscreteDynamicsWorld& bt() { return *world_; }
    std::shared_ptr<MeshData> Mesh(const std::shared_ptr<CollisionMesh>& m);
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    Proxy* ProxyOf(const btCollisionObject* o, int childIndex) const;
    bool HitsAllowed(const Proxy& p, LayerMask mask, bool hitTriggers) const;

    // Every collider in the world, in serial order.
    const std::vector<std::unique_ptr<Proxy>>& proxies() const { return proxies_; }

private:
    friend class ::engine::HingeJoint;
    using PairMap = std::map<std::pair<uint32_t, uint32_t>, PairState>;
    Proxy* MakeProxy(Collider& c);
    void DestroyProxy(Proxy* p);
    void AttachToBody(Proxy* p, Body* b);
    void Enlist(Proxy* p, Body* b, bool rebuild);
    void Rejoin(Proxy* p);
    void RebuildBody(Body& b);
    void AddOwnObject(Proxy& p);
    void RemoveOwnObject(Proxy& p);
    void PlaceOwnObject(Proxy& p);
    void ApplyBodySettings(Body& b);
    void BuildJoint(Joint& j);
    void DropJoint(Joint& j);
    void DropPairsOf(uint32_t serial);
    PairMap::iterator DropPair(PairMap::iterator it);
    PairState& Touch(Proxy*& a, Proxy*& b, bool trigger, bool& swapped);
    Body* BodyFor(const Collider& c) const;
    void WriteBack();
    void DetectTriggers();
    void DetectCollisions();
    void FinishPairs();
    void DetectBreaks();
    void ListMembers();
    int Overlap(btCollisionObject& probe, const Vec3& position, LayerMask mask, bool hitTriggers, std::span<Ref<Collider>> out);
    // The query tester, its kept tests dropped first when an object or shape changed.
    TriggerTester& QueryTests();
    void Visit(Proxy& p, bool checkFields, std::vector<Collider*>& changed);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<TriggerTester> triggerTests_;  // the movers' tests, kept while the pairs last
    bool triggerTestsStale_ = false;               // an object or shape changed: the kept tests go
    // The controllers' push-out and the overlap queries, tested at any time: a step is their pass, and
    // their pairs go after this many steps untested. Reached through QueryTests.
    static constexpr uint32_t kQueryIdleSteps = 8;
    std::unique_ptr<TriggerTester> queryTests_;
    bool queryTestsStale_ = false;
    // The overlap queries' objects and shapes, the same ones each time so that their tests are kept.
    struct QueryProbes {
        btCollisionObject sphere, disk;
        btSphereShape sphereShape{1};
        btCylinderShapeZ diskShape{btVector3(1, 1, 1)};
    };
    std::unique_ptr<QueryProbes> probes_;

    uint32_t nextSerial_ = 1;
    std::vector<std::unique_ptr<Proxy>> proxies_;  // in serial order
    std::vector<std::unique_ptr<Body>> bodies_;    // in serial order
    std::vector<std::unique_ptr<Joint>> joints_;
    std::map<const CollisionMesh*, std::weak_ptr<MeshData>> meshes_;
    PairMap pairs_;
    std::vector<PairMap::node_type> spareNodes_;  // nodes of pairs gone, for the next pairs
    std::vector<PendingEvent> events_;   // [0, eventCount_) are this step's; the rest keep their room
    size_t eventCount_ = 0;
    std::vector<ContactPoint> contactRoom_;  // the contact list handed to collision receivers
    std::vector<PendingBreak> breaks_;
    MoveQueue moves_;               // the transforms of colliders in the world that moved since the last sync
    std::vector<Proxy*> polled_;    // colliders whose fields are read at the next step, in serial order
    std::vector<Proxy*> movers_;    // own objects that move (controllers, triggers on bodies), in serial order
    std::vector<Collider*> changed_;  // colliders found with changed fields during a sync
    std::vector<Proxy*> overlapFound_;  // room for the overlap queries' findings
    bool listsDirty_ = true;        // membership changed: the two lists above are made again
    bool anyDirty_ = false;
    float lastDt_ = 0.02f;
};

// The world of the current engine (the physics module is added on first use).
World& CurrentWorld();
// The world if the current engine has one; null otherwise (no module is added).
World* ExistingWorld();

// Shapes (shapes.cpp).
ShapeKey KeyOf(const Collider& c, const Vec3& scale, bool forceConvex);
// Builds the shape; leaves out.shape null when the collider cannot have one (a mesh collider without a mesh).
void BuildShape(const Collider& c, const ShapeKey& key, World& w, ShapeHolder& out);
Vec3 ClosestPointOn(const ShapeKey& key, const btTransform& shapeWorld, const Vec3& p);
bool ContainsPoint(const ShapeKey& key, const btTransform& shapeWorld, const Vec3& p);
// Capsule geometry of a character controller in world space.
struct CapsuleGeom {
    Vec3 centre;
    float radius, halfSegment;  // half the length of the straight part
};
CapsuleGeom ControllerCapsule(const CharacterController& cc);

}  // namespace engine::physics_detail

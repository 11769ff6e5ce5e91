/*
 * Keeps a Bullet world in step with the scene's colliders, wheels and rigid bodies. Adding or
 * changing a part mostly queues it or marks its body dirty; Flush later hangs it on the nearest
 * body or stands it in the world alone, and rebuilds the dirty bodies. Step and valid ray casts
 * flush first, so they see the scene as it is now. Step then moves the bodies, gathers contacts
 * and tells the scripts last, when its own loops are over. The proxies are owned here, while
 * components hold plain pointers to them that must be cleared before a proxy goes.
 */
#include "engine/physics/bullet/WorldState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Impact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/AllHitsRayCallback.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ClosestRayCallback.h"
#include "engine/physics/bullet/ColliderProxy.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Rays longer than this are cut: Bullet's broadphase walks the whole length.
constexpr float kLongestRay = 1.0e5f;

// Searched from the end: a scene's colliders leave it newest first, so its end costs a step each.
template <typename List, typename Match>
void EraseNewestFirst(List& list, Match match) {
    // When nothing matches the list stays as it is, so a caller may ask for an entry that is
    // already gone.
    const auto it = std::find_if(list.rbegin(), list.rend(), match);
    if (it != list.rend()) {
        // A reverse iterator's base() points one element past the one it stands for, hence the
        // extra step: in {A, B, C} with B matched, it.base() is C and std::next(it).base() is B.
        list.erase(std::next(it).base());
    }
}

// Asked again right before each script call in Dispatch, because an earlier script in the same
// round may have removed, switched off or begun to destroy either collider.
bool Live(const Collider& collider) {
    const SceneObject& object = collider.Object();
    return collider.InWorld() && object.ActiveInHierarchy() && !object.IsBeingDestroyed();
}

bool ValidRay(const Vec3& origin, const Vec3& direction, float max_distance) {
    // An infinite distance passes, since the casts cut it to kLongestRay; NaN is refused because
    // it would survive into the ray's end point.
    if (!math::IsFinite(origin) || !math::IsFinite(direction) || glm::length(direction) < 1e-6f ||
        std::isnan(max_distance)) {
        Log::Warning("ray cast needs a finite origin and a direction that is not zero");
        return false;
    }
    // Zero or a negative distance is a quiet miss, without the warning.
    return max_distance > 0.0f;
}

template <class Each>
void ForEachScript(SceneObject& object, Each each) {
    for (SceneScript* script : object.GetComponents<SceneScript>()) {
        // Tested before each script rather than once, since the script just called may have
        // switched the object off or begun to destroy it; the remaining scripts are then skipped.
        if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
            return;
        }
        each(*script);
    }
}

// The body's object wins over the collider's, so scripts at the root of a car hear of an impact on
// a collider that sits on a child object.
SceneObject& OwnerOf(const ContactTracker::Side& side) {
    return side.body != nullptr ? side.body->Object() : side.collider->Object();
}

Impact Seen(const ContactTracker::ImpactEvent& event, bool from_a) {
    const ContactTracker::Side& own = from_a ? event.a : event.b;
    const ContactTracker::Side& other = from_a ? event.b : event.a;
    Impact impact;
    impact.collider = own.collider;
    impact.other_collider = other.collider;
    impact.other_object = &OwnerOf(other);
    impact.other_body = other.body;
    impact.point = event.point;
    // The event holds one normal, pointing towards a. If that is (0, 1, 0), side b is told (0, -1,
    // 0), so both sides see a normal that points towards themselves.
    impact.normal = from_a ? event.normal_towards_a : -event.normal_towards_a;
    impact.relative_speed = event.relative_speed;
    return impact;
}

}  // namespace

// Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver, so
// these are made first and must outlive it.
WorldState::WorldState(PhysicsWorld& owner)
    : owner_(owner),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    world_->setGravity(btVector3(0.0f, -kGravity, 0.0f));
    // Static parts update their bounds when they move; the rest stay as they are.
    world_->setForceUpdateAllAabbs(false);
}

WorldState::~WorldState() {
    // Parts still in the world when it goes forget it, so they do not call back into it.
    for (Collider* collider : pending_colliders_) {
        collider->world_ = nullptr;
        collider->pending_ = false;
    }
    for (WheelCollider* wheel : pending_wheels_) {
        wheel->world_ = nullptr;
        wheel->pending_ = false;
    }
    for (const auto& standalone : standalone_) {
        standalone->Component().world_ = nullptr;
        standalone->Component().standalone_ = nullptr;
    }
    for (const auto& body : bodies_) {
        // Walks a copy, because Wheels() refers to the proxy's own list and RemoveWheel takes
        // entries out of it.
        for (WheelCollider* wheel : std::vector<WheelCollider*>(body->Wheels())) {
            body->RemoveWheel(*wheel);
            wheel->world_ = nullptr;
        }
        body->ForEachCollider([](Collider& collider) {
            collider.world_ = nullptr;
            collider.body_ = nullptr;
        });
        body->Component().world_ = nullptr;
        body->Component().proxy_ = nullptr;
    }
}

// The world is set before queueing, since MarkPending ignores a collider that belongs elsewhere.
// Nothing reaches Bullet until the next Flush.
void WorldState::AddCollider(Collider& collider) {
    collider.world_ = &owner_;
    MarkPending(collider);
}

void WorldState::RemoveCollider(Collider& collider) {
    Detach(collider);
    // The queue holds plain pointers, so a collider that leaves while still waiting has to be
    // taken out or the next Flush would follow a dangling one.
    if (collider.pending_) {
        EraseNewestFirst(pending_colliders_, [&](const Collider* c) { return c == &collider; });
        collider.pending_ = false;
    }
    contacts_.Forget(collider.id_);
    collider.world_ = nullptr;
}

void WorldState::ColliderChanged(Collider& collider) {
    MarkPending(collider);
}

void WorldState::AddBody(RigidBody& body) {
    body.world_ = &owner_;
    bodies_.push_back(std::make_unique<BodyProxy>(body, *world_));
    body.proxy_ = bodies_.back().get();
    bodies_dirty_ = true;
    // Colliders and wheels at or below the object may already stand alone or ride on a body higher
    // up. Queueing them again lets FindBody choose anew, and it now meets this body first.
    MarkSubtreePending(body.Object());
}

void WorldState::RemoveBody(RigidBody& body) {
    BodyProxy* proxy = body.proxy_;
    if (proxy != nullptr) {
        // The motion is copied back into the component because the Bullet body that holds it is
        // destroyed below.
        body.velocity_ = ToVec3(proxy->Body().getLinearVelocity());
        body.angular_velocity_ = ToVec3(proxy->Body().getAngularVelocity());
        // Collected first: MarkPending detaches the collider, which edits the list that
        // ForEachCollider is walking.
        std::vector<Collider*> riders;
        proxy->ForEachCollider([&](Collider& collider) { riders.push_back(&collider); });
        for (Collider* collider : riders) {
            MarkPending(*collider);
        }
        for (WheelCollider* wheel : std::vector<WheelCollider*>(proxy->Wheels())) {
            MarkPending(*wheel);
        }
        contacts_.Forget(body.id_);
        // Must follow the loops above, as detaching colliders and wheels still calls into this
        // proxy.
        std::erase_if(bodies_, [proxy](const auto& owned) { return owned.get() == proxy; });
        WakeBodies();
    }
    body.proxy_ = nullptr;
    body.world_ = nullptr;
    // Triggers that rode on the body now stand alone.
    MarkSubtreePending(body.Object());
}

// Both flags are needed: RebuildBodies returns at once unless bodies_dirty_ is set, and then
// passes over bodies that are not dirty themselves.
void WorldState::BodyChanged(BodyProxy& body) {
    body.MarkDirty();
    bodies_dirty_ = true;
}

void WorldState::AddWheel(WheelCollider& wheel) {
    wheel.world_ = &owner_;
    MarkPending(wheel);
}

void WorldState::RemoveWheel(WheelCollider& wheel) {
    if (wheel.body_ != nullptr) {
        wheel.body_->RemoveWheel(wheel);
    }
    if (wheel.pending_) {
        std::erase(pending_wheels_, &wheel);
        wheel.pending_ = false;
    }
    wheel.world_ = nullptr;
}

// Takes the collider out of the world at once and leaves it out until the next Flush. The pending
// flag keeps it from being queued twice, so three changes in a row cost one attach.
void WorldState::MarkPending(Collider& collider) {
    Detach(collider);
    if (!collider.pending_ && collider.world_ == &owner_) {
        collider.pending_ = true;
        pending_colliders_.push_back(&collider);
    }
}

void WorldState::MarkPending(WheelCollider& wheel) {
    if (wheel.body_ != nullptr) {
        wheel.body_->RemoveWheel(wheel);
    }
    if (!wheel.pending_ && wheel.world_ == &owner_) {
        wheel.pending_ = true;
        pending_wheels_.push_back(&wheel);
    }
}

// Goes on below nested bodies too; their colliders are queued needlessly but find the same nearest
// body again. Parts that were not added to this world are left alone.
void WorldState::MarkSubtreePending(const SceneObject& root) {
    for (Collider* collider : root.GetComponents<Collider>()) {
        if (collider->world_ == &owner_) {
            MarkPending(*collider);
        }
    }
    for (WheelCollider* wheel : root.GetComponents<WheelCollider>()) {
        if (wheel->world_ == &owner_) {
            MarkPending(*wheel);
        }
    }
    for (const SceneObject* child : root.Children()) {
        MarkSubtreePending(*child);
    }
}

// Colliders come before the rebuild because attaching them changes the bodies' shapes; a body that
// gains ten colliders is thus rebuilt once.
void WorldState::Flush() {
    ResolveColliders();
    ResolveWheels();
    RebuildBodies();
}

void WorldState::ResolveColliders() {
    if (pending_colliders_.empty()) {
        return;
    }
    std::vector<Collider*> pending;
    // The queue is emptied before the loop, so anything queued while attaching lands in a fresh
    // list instead of the one being walked.
    pending.swap(pending_colliders_);
    for (Collider* collider : pending) {
        collider->pending_ = false;
        if (collider->world_ == &owner_) {
            Attach(*collider);
        }
    }
}

void WorldState::ResolveWheels() {
    if (pending_wheels_.empty()) {
        return;
    }
    std::vector<WheelCollider*> pending;
    pending.swap(pending_wheels_);
    for (WheelCollider* wheel : pending) {
        wheel->pending_ = false;
        if (wheel->world_ != &owner_) {
            continue;
        }
        if (BodyProxy* body = FindBody(wheel->Object())) {
            body->AddWheel(*wheel);
        } else {
            // The wheel leaves the queue but keeps its world, so a body added later on its object
            // or above it queues it again through MarkSubtreePending.
            Log::Warning("wheel collider on '" + wheel->Object().Name() +
                         "' has no rigid body on its object or above it; it does nothing");
        }
    }
}

void WorldState::RebuildBodies() {
    if (!bodies_dirty_) {
        return;
    }
    bodies_dirty_ = false;
    for (const auto& body : bodies_) {
        if (body->Dirty()) {
            body->Rebuild();
        }
    }
}

void WorldState::Attach(Collider& collider) {
    BodyProxy* body = FindBody(collider.Object());
    // A trigger stands alone even under a body, and takes the body's id along so that it can tell
    // its own carrier; 0 means that it has none.
    if (collider.trigger_ || body == nullptr) {
        auto proxy =
            std::make_unique<ColliderProxy>(collider, *world_, body != nullptr ? body->Id() : 0);
        collider.standalone_ = proxy.get();
        standalone_.push_back(std::move(proxy));
        return;
    }
    body->AddCollider(collider);
    bodies_dirty_ = true;
}

void WorldState::Detach(Collider& collider) {
    if (collider.body_ != nullptr) {
        collider.body_->RemoveCollider(collider);
        bodies_dirty_ = true;
    }
    if (ColliderProxy* proxy = collider.standalone_) {
        // The pointer is cleared before the erase, which destroys the proxy.
        collider.standalone_ = nullptr;
        EraseNewestFirst(standalone_, [proxy](const auto& owned) { return owned.get() == proxy; });
        WakeBodies();
    }
    // Also reached when a collider is merely queued again, so a changed collider loses its
    // remembered pairs as well.
    contacts_.Forget(collider.id_);
}

void WorldState::WakeBodies() {
    // A body asleep on a static part that moved or left would otherwise hang in the air.
    for (const auto& body : bodies_) {
        // Passing true wakes kinematic bodies too, which a plain activate() would skip, and
        // restarts the sleep timer.
        body->Body().activate(true);
    }
}

// Starts at the object itself and climbs, so the nearest body wins. A RigidBody without a proxy in
// this world is passed over and the search goes on above it.
BodyProxy* WorldState::FindBody(const SceneObject& object) const {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const RigidBody* body = at->GetComponent<RigidBody>()) {
            if (body->proxy_ != nullptr && body->world_ == &owner_) {
                return body->proxy_;
            }
        }
    }
    return nullptr;
}

void WorldState::Step(float dt) {
    Flush();
    bool moved = false;
    for (const auto& standalone : standalone_) {
        moved = standalone->Sync() || moved;
    }
    if (moved) {
        WakeBodies();
    }
    const btVector3 gravity = world_->getGravity();
    // A loop of its own, so that all bodies have their start pose and velocities remembered before
    // drag and wheels change any motion.
    for (const auto& body : bodies_) {
        body->FollowObject();
        body->BeginStep();
    }
    for (const auto& body : bodies_) {
        body->ApplyDrag(dt);
        if (!body->Wheels().empty()) {
            wheels_.Step(*body, *world_, gravity, dt);
        }
    }
    // With zero substeps Bullet advances by the whole dt in a single step and carries no time
    // over: 0.02 in is one step of 0.02.
    world_->stepSimulation(dt, 0, dt);
    for (const auto& body : bodies_) {
        body->EndStep();
    }
    // Bullet refreshes the bounds of moved bodies before its next step; ray casts between steps
    // need them now.
    world_->updateAabbs();
    contacts_.Update(*dispatcher_, bodies_, standalone_);
    Dispatch();
}

void WorldState::Dispatch() {
    // Copies, because scripts may add or remove parts, and that reaches back into contacts_
    // through Forget.
    const std::vector<ContactTracker::VolumeEvent> volumes = contacts_.Volumes();
    const std::vector<ContactTracker::ImpactEvent> impacts = contacts_.Impacts();
    for (const ContactTracker::VolumeEvent& event : volumes) {
        ForEachScript(event.volume->Object(), [&](SceneScript& script) {
            if (Live(*event.volume) && Live(*event.other)) {
                script.OnVolumeEntered(*event.other);
            }
        });
    }
    for (const ContactTracker::ImpactEvent& event : impacts) {
        // One event is told twice, first to the owner of side a and then to that of b, each from
        // its own point of view.
        for (bool from_a : {true, false}) {
            const Impact impact = Seen(event, from_a);
            ForEachScript(OwnerOf(from_a ? event.a : event.b), [&](SceneScript& script) {
                if (Live(*event.a.collider) && Live(*event.b.collider)) {
                    script.OnImpact(impact);
                }
            });
        }
    }
}

Vec3 WorldState::Gravity() const {
    return ToVec3(world_->getGravity());
}

bool WorldState::Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                         RaycastHit& hit, std::uint32_t layer_mask) {
    if (!ValidRay(origin, direction, max_distance)) {
        return false;
    }
    Flush();
    // The fraction Bullet returns is relative to this cut length and not to max_distance: with an
    // infinite distance the length is 100000, and a fraction of 0.0025 is a hit at 250.
    const float length = std::min(max_distance, kLongestRay);
    const Vec3 unit = glm::normalize(direction);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    ClosestRayCallback ray(layer_mask, nullptr);
    world_->rayTest(from, to, ray);
    // On a miss the caller's hit is left untouched.
    if (!ray.Found()) {
        return false;
    }
    Collider* collider = ray.HitCollider();
    hit.distance = ray.Fraction() * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = ToVec3(ray.Normal());
    hit.collider = collider;
    hit.object = &collider->Object();
    hit.body = collider->AttachedBody();
    return true;
}

std::vector<RaycastHit> WorldState::RaycastAll(const Vec3& origin, const Vec3& direction,
                                               float max_distance, std::uint32_t layer_mask) {
    std::vector<RaycastHit> hits;
    if (!ValidRay(origin, direction, max_distance)) {
        return hits;
    }
    Flush();
    const float length = std::min(max_distance, kLongestRay);
    const Vec3 unit = glm::normalize(direction);
    AllHitsRayCallback ray(layer_mask, nullptr);
    world_->rayTest(ToBt(origin), ToBt(origin + unit * length), ray);
    for (const AllHitsRayCallback::Hit& found : ray.Hits()) {
        RaycastHit hit;
        hit.distance = found.fraction * length;
        hit.point = origin + unit * hit.distance;
        hit.normal = ToVec3(found.normal);
        hit.collider = found.collider;
        hit.object = &found.collider->Object();
        hit.body = found.collider->AttachedBody();
        hits.push_back(hit);
    }
    // Bullet reports hits in the order its broadphase finds them, so nearest first has to be made
    // here; hits at equal distance keep the order they were reported in.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace engine

/*
 * Compares the pairs near each other in this step with those remembered from the last one, and
 * emits an event for each pair that is new. Manifolds and sweeps fill two kinds of list: "kept"
 * pairs, which are close enough to go on, and "started" pairs, which truly touch. The Finish
 * methods then report started pairs not yet remembered and compute the next remembered set.
 * Starting is stricter than staying, so a pair hovering around the touch distance does not report
 * again and again. Events last until the next Update.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/ProxyLookup.h"

namespace engine {
namespace {

// Bullet keeps contact points a little before real touch; a pair starts touching when a point
// is this close, or when the solver has pushed on it (a fast body caught ahead of the touch).
constexpr float kTouchDistance = 0.001f;

// Bullet may list a pair's two objects in either order; sorting the ids makes (7, 3) and (3, 7)
// the same key.
ContactTracker::Key Ordered(std::uint64_t a, std::uint64_t b) {
    return a < b ? ContactTracker::Key{a, b} : ContactTracker::Key{b, a};
}

// Binary search needs sorted input, which is why the remembered and kept lists go through
// SortUnique before they are searched.
bool Contains(const std::vector<ContactTracker::Key>& sorted, const ContactTracker::Key& key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

void SortUnique(std::vector<ContactTracker::Key>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

// Velocity from before the solver ran, since the body's current velocity already includes the
// bounce. Objects without a body count as still.
btVector3 StartVelocity(const btCollisionObject& object, const btVector3& point) {
    BodyProxy* body = ProxyLookup::BodyOf(object);
    return body ? body->StartPointVelocity(point) : btVector3(0, 0, 0);
}

bool IsDynamicBody(const btCollisionObject& object) {
    BodyProxy* body = ProxyLookup::BodyOf(object);
    return body != nullptr && body->IsDynamic();
}

}  // namespace

// A body has one id for all its colliders, so a car with several parts touching the ground makes a
// single touch pair. An object that is neither body nor standalone collider gets 0.
std::uint64_t ContactTracker::IdOf(const btCollisionObject& object) {
    if (BodyProxy* body = ProxyLookup::BodyOf(object)) {
        return body->Id();
    }
    if (ColliderProxy* standalone = ProxyLookup::StandaloneOf(object)) {
        return standalone->Component().id_;
    }
    return 0;
}

void ContactTracker::Update(btDispatcher& dispatcher,
                            const std::vector<std::unique_ptr<BodyProxy>>& bodies,
                            const std::vector<std::unique_ptr<ColliderProxy>>& standalone) {
    touch_kept_.clear();
    touch_started_.clear();
    overlap_kept_.clear();
    overlap_started_.clear();
    impacts_.clear();
    volumes_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        const ColliderProxy* first = ProxyLookup::StandaloneOf(*manifold.getBody0());
        const ColliderProxy* second = ProxyLookup::StandaloneOf(*manifold.getBody1());
        if (first && first->IsTrigger()) {
            TrackVolume(manifold, *first, true);
        } else if (second && second->IsTrigger()) {
            TrackVolume(manifold, *second, false);
        } else {
            TrackTouch(manifold);
        }
    }
    // The sweep adds to the overlap lists, so it must run before FinishVolumes reads them.
    SweepFastBodies(bodies, standalone);
    FinishVolumes();
    FinishTouches();
}

void ContactTracker::TrackVolume(const btPersistentManifold& manifold, const ColliderProxy& volume,
                                 bool volume_is_first) {
    const btCollisionObject& other = volume_is_first ? *manifold.getBody1() : *manifold.getBody0();
    BodyProxy* body = ProxyLookup::BodyOf(other);
    // Only bodies enter volumes, and a trigger ignores the body it rides on.
    if (body == nullptr || body->Id() == volume.CarrierId()) {
        return;
    }
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // The point stores one child index per side; the body's is index 1 when the volume comes
        // first. Each child is tracked by its own collider, so one body can enter a volume several
        // times, once per collider.
        Collider* entering = body->ColliderAt(volume_is_first ? point.m_index1 : point.m_index0);
        if (entering == nullptr) {
            continue;
        }
        const Key key{volume.Component().id_, entering->id_};
        overlap_kept_.push_back(key);
        // A gap keeps an existing overlap alive but cannot start one: a point at 0.005 only adds
        // to the kept list, one at -0.005 adds to both.
        if (point.getDistance() <= 0.0f) {
            overlap_started_.push_back({key, {&volume.Component(), entering}});
        }
    }
}

void ContactTracker::TrackTouch(const btPersistentManifold& manifold) {
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    // Static and kinematic objects meeting each other give no impact; at least one side must be
    // dynamic.
    if (!IsDynamicBody(a) && !IsDynamicBody(b)) {
        return;
    }
    const Key key = Ordered(IdOf(a), IdOf(b));
    // Recorded before any distance test, so a touching pair that separates slightly stays
    // remembered while its manifold still has a point.
    touch_kept_.push_back(key);
    int deepest = -1;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // Among the points that qualify, the smallest distance wins: -0.02 is chosen over 0.0005.
        // With no qualifying point the pair is kept but not started.
        if (point.getDistance() <= kTouchDistance || point.m_appliedImpulse > 0.0f) {
            if (deepest < 0 ||
                point.getDistance() < manifold.getContactPoint(deepest).getDistance()) {
                deepest = i;
            }
        }
    }
    if (deepest < 0) {
        return;
    }
    const btManifoldPoint& point = manifold.getContactPoint(deepest);
    const btVector3 where = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    ImpactEvent event;
    event.a = {ProxyLookup::ColliderOf(a, point.m_index0), nullptr};
    event.b = {ProxyLookup::ColliderOf(b, point.m_index1), nullptr};
    if (BodyProxy* body = ProxyLookup::BodyOf(a)) {
        event.a.body = &body->Component();
    }
    if (BodyProxy* body = ProxyLookup::BodyOf(b)) {
        event.b.body = &body->Component();
    }
    // A collider may have left its body since the shape was built; without both colliders there is
    // no event to report.
    if (event.a.collider == nullptr || event.b.collider == nullptr) {
        return;
    }
    event.point = ToVec3(where);
    event.normal_towards_a = ToVec3(point.m_normalWorldOnB);
    // Both velocities are taken at the contact point, so spin counts as well as travel.
    event.relative_speed = (StartVelocity(a, where) - StartVelocity(b, where)).length();
    touch_started_.push_back({key, event});
}

void ContactTracker::SweepFastBodies(
    const std::vector<std::unique_ptr<BodyProxy>>& bodies,
    const std::vector<std::unique_ptr<ColliderProxy>>& standalone) {
    for (const auto& body : bodies) {
        const btRigidBody& rigid = body->Body();
        // The CCD threshold serves as the distance beyond which a body is swept; zero or less
        // turns the sweep off. Squares are compared to avoid a root: with a threshold of 0.5, a
        // move of 0.6 gives 0.36 against 0.25 and is swept. SweepBody casts the shape to a
        // compound, so other shapes are skipped here.
        const btScalar reach = rigid.getCcdMotionThreshold();
        const btVector3 motion =
            rigid.getWorldTransform().getOrigin() - body->StartTransform().getOrigin();
        if (reach <= 0.0f || motion.length2() <= reach * reach ||
            !rigid.getCollisionShape()->isCompound()) {
            continue;
        }
        for (const auto& volume : standalone) {
            if (volume->IsTrigger() && volume->Object() != nullptr &&
                volume->CarrierId() != body->Id()) {
                SweepBody(*body, *volume);
            }
        }
    }
}

void ContactTracker::SweepBody(BodyProxy& body, const ColliderProxy& volume) {
    const btRigidBody& rigid = body.Body();
    btVector3 start_min, start_max, end_min, end_max, volume_min, volume_max;
    const btCollisionShape& shape = *rigid.getCollisionShape();
    shape.getAabb(body.StartTransform(), start_min, start_max);
    shape.getAabb(rigid.getWorldTransform(), end_min, end_max);
    // Grows the start box to take in the end box, a cheap test that rules out distant volumes
    // before the costly sweeps.
    start_min.setMin(end_min);
    start_max.setMax(end_max);
    btCollisionObject& target = *volume.Object();
    target.getCollisionShape()->getAabb(target.getWorldTransform(), volume_min, volume_max);
    if (!TestAabbAgainstAabb2(start_min, start_max, volume_min, volume_max)) {
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        Collider* collider = body.ColliderAt(i);
        // Bullet can only sweep convex shapes, so other children are passed over, as are those
        // whose collider has gone.
        if (!child->isConvex() || collider == nullptr) {
            continue;
        }
        const btTransform from = body.StartTransform() * compound.getChildTransform(i);
        const btTransform to = rigid.getWorldTransform() * compound.getChildTransform(i);
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        // Tests this one target directly, without a query of the whole world. Each child has a
        // fresh result, so one child's hit does not hide another's.
        btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(child), from, to,
                                            &target, target.getCollisionShape(),
                                            target.getWorldTransform(), result, 0.0f);
        if (result.hasHit()) {
            // Same key layout as TrackVolume, volume first, so a pair found by both routes still
            // reports once.
            const Key key{volume.Component().id_, collider->id_};
            overlap_kept_.push_back(key);
            overlap_started_.push_back({key, {&volume.Component(), collider}});
        }
    }
}

void ContactTracker::FinishVolumes() {
    std::vector<Key> reported;
    for (const Overlap& started : overlap_started_) {
        // overlapping_ still holds the previous step's pairs here. Several contact points can
        // start the same pair, so reported lets only the first through.
        if (!Contains(overlapping_, started.key) &&
            std::find(reported.begin(), reported.end(), started.key) == reported.end()) {
            reported.push_back(started.key);
            volumes_.push_back(started.event);
        }
    }
    SortUnique(overlap_kept_);
    std::vector<Key> next;
    // A remembered pair survives only if it was seen again this step; one that is dropped can
    // report anew later.
    for (const Key& key : overlapping_) {
        if (Contains(overlap_kept_, key)) {
            next.push_back(key);
        }
    }
    for (const Overlap& started : overlap_started_) {
        next.push_back(started.key);
    }
    SortUnique(next);
    overlapping_.swap(next);
}

void ContactTracker::FinishTouches() {
    std::vector<Key> reported;
    for (const Touch& started : touch_started_) {
        // The first started entry for a pair supplies its event, and a pair already touching gives
        // none, however hard it is pressed.
        if (!Contains(touching_, started.key) &&
            std::find(reported.begin(), reported.end(), started.key) == reported.end()) {
            reported.push_back(started.key);
            impacts_.push_back(started.event);
        }
    }
    SortUnique(touch_kept_);
    std::vector<Key> next;
    for (const Key& key : touching_) {
        if (Contains(touch_kept_, key)) {
            next.push_back(key);
        }
    }
    // Started pairs join the set even when already in it; SortUnique removes the repeats and
    // restores the order Contains relies on.
    for (const Touch& started : touch_started_) {
        next.push_back(started.key);
    }
    SortUnique(next);
    touching_.swap(next);
}

void ContactTracker::Forget(std::uint64_t id) {
    // The id may be on either side of a key. Touch keys use a body's id where there is one, while
    // overlap keys use collider ids on both sides. Erasing keeps the remaining keys sorted.
    auto involves = [id](const Key& key) { return key.first == id || key.second == id; };
    std::erase_if(touching_, involves);
    std::erase_if(overlapping_, involves);
}

}  // namespace engine

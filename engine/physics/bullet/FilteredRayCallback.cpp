#include "engine/physics/bullet/FilteredRayCallback.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ProxyLookup.h"

namespace engine {

FilteredRayCallback::FilteredRayCallback(std::uint32_t layer_mask, const btCollisionObject* ignore)
    : layer_mask_(layer_mask), ignore_(ignore) {
    // The default ray against a convex shape is approximate: on a box the size of a car park
    // it lands centimetres off the surface.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool FilteredRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore_ || !object->hasContactResponse()) {
        return false;
    }
    // A body's parts may lie on different layers: those are told apart per hit.
    if (ProxyLookup::StandaloneOf(*object) != nullptr) {
        return OnMaskedLayer(*ProxyLookup::ColliderOf(*object, 0));
    }
    return ProxyLookup::BodyOf(*object) != nullptr;
}

Collider* FilteredRayCallback::Accept(const btCollisionWorld::LocalRayResult& result) const {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ProxyLookup::ColliderOf(*result.m_collisionObject, child);
    if (collider == nullptr || !OnMaskedLayer(*collider) || collider->Object().IsBeingDestroyed()) {
        return nullptr;
    }
    return collider;
}

btVector3 FilteredRayCallback::WorldNormal(const btCollisionWorld::LocalRayResult& result,
                                           bool normal_in_world_space) {
    const btVector3 normal =
        normal_in_world_space
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
}

bool FilteredRayCallback::OnMaskedLayer(const Collider& collider) const {
    return (layer_mask_ & (1u << collider.Object().Layer())) != 0;
}

}  // namespace engine

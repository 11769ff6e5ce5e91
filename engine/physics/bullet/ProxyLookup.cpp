/*
 * Stores a proxy pointer on a Bullet object with a number for its type, and gives it back only
 * when that number matches.
 */
#include "engine/physics/bullet/ProxyLookup.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"

namespace engine {
namespace {
// Bullet's user index starts at -1, so an untagged object matches neither kind.
constexpr int kStandalone = 1;
constexpr int kBody = 2;
}  // namespace

void ProxyLookup::Tag(btCollisionObject& object, ColliderProxy& proxy) {
    object.setUserIndex(kStandalone);
    object.setUserPointer(&proxy);
}

void ProxyLookup::Tag(btCollisionObject& object, BodyProxy& proxy) {
    object.setUserIndex(kBody);
    object.setUserPointer(&proxy);
}

// The index check is what makes the cast from a void pointer valid.
ColliderProxy* ProxyLookup::StandaloneOf(const btCollisionObject& object) {
    return object.getUserIndex() == kStandalone
               ? static_cast<ColliderProxy*>(object.getUserPointer())
               : nullptr;
}

BodyProxy* ProxyLookup::BodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBody ? static_cast<BodyProxy*>(object.getUserPointer())
                                          : nullptr;
}

// The child index matters only for a body; a standalone proxy has a single collider.
Collider* ProxyLookup::ColliderOf(const btCollisionObject& object, int child) {
    if (ColliderProxy* standalone = StandaloneOf(object)) {
        return &standalone->Component();
    }
    if (BodyProxy* body = BodyOf(object)) {
        return body->ColliderAt(child);
    }
    return nullptr;
}

}  // namespace engine

#pragma once

class btCollisionObject;

namespace engine {

class BodyProxy;
class Collider;
class ColliderProxy;

// Bullet objects carry a pointer back to the proxy that owns them; this tells which kind.
class ProxyLookup {
  public:
    static void Tag(btCollisionObject& object, ColliderProxy& proxy);
    static void Tag(btCollisionObject& object, BodyProxy& proxy);

    static ColliderProxy* StandaloneOf(const btCollisionObject& object);
    static BodyProxy* BodyOf(const btCollisionObject& object);
    // The collider behind a contact or hit on `object`; `child` is the shape index inside a
    // body's compound. Null when the part has left the world.
    static Collider* ColliderOf(const btCollisionObject& object, int child);
};

}  // namespace engine

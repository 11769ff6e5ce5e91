#pragma once

#include <cstdint>

namespace engine {

// Identities for bodies and colliders that never repeat in a run, so that a remembered contact
// pair cannot be mistaken for a new part that happens to reuse an old address.
class PhysicsId {
  public:
    static std::uint64_t Next();
};

}  // namespace engine

/*
 * Counts ids up from 1, so 0 is never handed out.
 */
#include "engine/physics/bullet/PhysicsId.h"

namespace engine {

std::uint64_t PhysicsId::Next() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace engine

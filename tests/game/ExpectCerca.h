#pragma once

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace rally {

// Two points within a millimetre of each other, axis by axis; `que` names the point.
inline void ExpectCerca(const engine::Vec3& a, const engine::Vec3& b, const char* que) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << que;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << que;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << que;
}

}  // namespace rally

/*
 * Checks the view volume of a camera at the origin against boxes and spheres around its edges,
 * then the world bounds of a rotated box. SetUp derives the frustum from the camera's
 * view-projection matrix, and the tests query only that frustum.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace {

using engine::Frustum;
using engine::Vec3;

class FrustumTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& object = scene.CreateObject("camera");
        camera = &object.AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
        camera->SetClipPlanes(1.0f, 100.0f);
        // The square viewport makes the view as wide as it is high. The frustum is computed once
        // here, so later camera changes would not reach it.
        frustum = Frustum(camera->ViewProjection(800, 800));
    }
    bool SeesUnitBoxAt(const Vec3& centre) const {
        return frustum.IntersectsBox(centre - Vec3(0.5f), centre + Vec3(0.5f));
    }
    engine::Scene scene{"frustum test"};
    engine::Camera* camera = nullptr;
    Frustum frustum;
};

TEST_F(FrustumTest, KeepsWhatIsInViewOrTouchesItAndDropsTheRest) {
    struct Case {
        Vec3 centre;
        bool seen;
    };
    // The camera looks along +z with a 60 degree view: at z = 10.5 the view is ±6.06 wide.
    const Case cases[] = {
        {{0, 0, 10}, true},     {{5.5f, 0, 10}, true}, {{7.0f, 0, 10}, false},
        {{0, 7.0f, 10}, false}, {{0, 0, -3}, false},   {{0, 0, 0.7f}, true},
        {{0, 0, 99.8f}, true},  {{0, 0, 101}, false},  {{-7.0f, 0, 10}, false},
    };
    // Partial overlap counts as seen: the box at z = 0.7 reaches 1.2, past the near plane at 1.
    // The one at x = 7 starts at 6.5, outside 6.06.
    for (const Case& c : cases) {
        EXPECT_EQ(SeesUnitBoxAt(c.centre), c.seen)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
    }
    // At z = 10 the side plane is at x = 5.77. The centre lies about 0.63 outside it, less than
    // the radius of 1.
    EXPECT_TRUE(frustum.IntersectsSphere({6.5f, 0, 10}, 1.0f));
    EXPECT_FALSE(frustum.IntersectsSphere({0, 0, -3}, 1.0f));
}

TEST_F(FrustumTest, TurnedBoxGrowsItsWorldBounds) {
    // A 4 × 1 × 1 box turned 90 degrees about y lies along z.
    const engine::Mat4 turned = glm::translate(engine::Mat4(1.0f), Vec3(10, 0, 0)) *
                                glm::mat4_cast(engine::math::Euler(0, 90, 0));
    Vec3 min;
    Vec3 max;
    Frustum::TransformBox(turned, {-2, -0.5f, -0.5f}, {2, 0.5f, 0.5f}, min, max);
    EXPECT_NEAR(min.x, 9.5f, 1e-5f);
    EXPECT_NEAR(max.x, 10.5f, 1e-5f);
    EXPECT_NEAR(min.z, -2.0f, 1e-5f);
    EXPECT_NEAR(max.z, 2.0f, 1e-5f);
}

}  // namespace

/*
 * Checks object transforms, Euler angle conventions and activation directly on the active scene of
 * a fresh runtime. No scene is loaded and no frame is stepped, so each setter must show its effect
 * at once in the getters and searches that follow. Parent links carry both the position and
 * rotation of a parent and its active state down to the child.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

// Compares each axis with a small tolerance, because rotations worked out in floating point rarely
// land on exact values.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SceneObjectTest, TransformsThroughTheHierarchy) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.ActiveScene();
    auto& car = scene.CreateObject("car");
    car.SetPosition({10, 0, 0});
    car.SetRotation(math::Euler(0, 90, 0));  // facing +x
    auto& wheel = scene.CreateObject("wheel", &car);
    wheel.SetLocalPosition({1, 0, 2});  // right-front of the car
    // Turning 90 degrees about y sends local +z to +x and local +x to -z, so the offset (1, 0, 2)
    // becomes (2, 0, -1). Adding the car's (10, 0, 0) gives (12, 0, -1).
    ExpectNear(wheel.Position(), {12, 0, -1});
    ExpectNear(car.Forward(), {1, 0, 0});
    ExpectNear(car.InverseTransformPoint(wheel.Position()), {1, 0, 2});
    ExpectNear(car.TransformDirection({0, 0, 1}), {1, 0, 0});

    // Re-parenting keeps the world place or the local values, as asked.
    wheel.SetParent(nullptr, true);
    ExpectNear(wheel.Position(), {12, 0, -1});
    // Without a parent the local values equalled the world ones, so (12, 0, -1) now becomes an
    // offset from the car and the wheel moves in the world.
    wheel.SetParent(&car, false);
    ExpectNear(wheel.LocalPosition(), {12, 0, -1});
    EXPECT_FALSE(car.SetParent(&wheel)) << "a cycle is refused";
    EXPECT_EQ(car.Parent(), nullptr);
}

TEST(SceneObjectTest, EulerAnglesApplyZThenXThenY) {
    const engine::Quat q = math::Euler(30, 45, 60);
    // In a quaternion product the rightmost factor acts first, so this reads as z, then x, then y.
    const engine::Quat composed =
        math::Euler(0, 45, 0) * math::Euler(30, 0, 0) * math::Euler(0, 0, 60);
    EXPECT_NEAR(math::Angle(q, composed), 0.0f, 1e-3f);
    ExpectNear(math::ToEuler(q), {30, 45, 60});
    // Angles come back without a negative sign: -10 returns as 350.
    ExpectNear(math::ToEuler(math::Euler(-10, 270, 0)), {350, 270, 0});
}

TEST(SceneObjectTest, ActivationFollowsTheParentAndQueriesSeeOnlyActiveObjects) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.ActiveScene();
    auto& root = scene.CreateObject("root");
    auto& child = scene.CreateObject("child", &root);
    child.SetTag("Player");
    EXPECT_EQ(scene.FindWithTag("Player"), &child);
    root.SetActive(false);
    // The child keeps its own flag while the parent is off. Only the combined state changes, so
    // the child returns by itself when the root is switched on again.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("child"), &child);
    EXPECT_TRUE(scene.FindAllWithTag("Player").empty());
    root.SetActive(true);
    EXPECT_EQ(scene.FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(root.FindChild("child"), &child);
    child.SetLayer(40);
    // Too large a layer is limited to the highest one instead of wrapping round, which would have
    // turned 40 into 8.
    EXPECT_EQ(child.Layer(), 31);
}

}  // namespace

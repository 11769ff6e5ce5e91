/*
 * Checks the camera's mapping between world and window, and how its setters treat bad values.
 * MakeCamera places a camera in the fixture's scene, and each test then sets its view and compares
 * projected points with positions worked out by hand. Window sizes are passed with each call, so
 * no real window is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;
using engine::ViewportRect;

class CameraTest : public ::testing::Test {
  protected:
    Camera& MakeCamera(const Vec3& position, const Vec3& euler = Vec3(0.0f)) {
        auto& object = scene.CreateObject("camera");
        object.SetPosition(position);
        object.SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
    engine::Scene scene{"camera test"};
};

TEST_F(CameraTest, PixelRectFollowsTheWindowOrStaysFixedAndIsClippedToTheWindow) {
    // `pixels` chooses which setter receives `rect`: fixed window pixels, or fractions of the
    // window.
    struct Case {
        bool pixels;
        ViewportRect rect;
        int width, height;
        ViewportRect expected;
    };
    // Fractions scale with the window: 0.5 of 1000 is 500 and 0.25 of 800 is 200. The fixed case
    // over the edge keeps 1920 - 1700 = 220 by 1080 - 900 = 180. In the last case the view runs
    // from -50 to 50, and only 0 to 50 remains.
    const Case cases[] = {
        {false, {0, 0, 1, 1}, 1280, 720, {0, 0, 1280, 720}},
        {false, {0.5f, 0.25f, 0.5f, 0.5f}, 1000, 800, {500, 200, 500, 400}},
        {true, {816, 663.2f, 288, 288}, 1920, 1080, {816, 663.2f, 288, 288}},
        // A fixed rectangle hanging over the edge is cut at the window.
        {true, {1700, 900, 288, 288}, 1920, 1080, {1700, 900, 220, 180}},
        {false, {-0.5f, 0, 1, 1}, 100, 100, {0, 0, 50, 100}},
    };
    // One camera serves all the cases, so the order also checks that each setter replaces the mode
    // chosen by the other.
    Camera& camera = MakeCamera(Vec3(0.0f));
    for (const Case& c : cases) {
        if (c.pixels) {
            camera.SetPixelRect(c.rect);
        } else {
            camera.SetViewport(c.rect);
        }
        const ViewportRect r = camera.PixelRect(c.width, c.height);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
}

TEST_F(CameraTest, PerspectiveProjectionPutsPointsWhereAPlayerSeesThem) {
    // Looking along +z from the origin: right of the camera is right on screen, up is up, and
    // a point at half the field of view above the axis sits on the top edge.
    Camera& camera = MakeCamera(Vec3(0.0f));
    camera.SetFieldOfView(60.0f);
    const Vec3 ahead = camera.WorldToScreenPoint({0, 0, 10}, 1280, 720);
    EXPECT_NEAR(ahead.x, 640.0f, 0.01f);
    EXPECT_NEAR(ahead.y, 360.0f, 0.01f);
    // The z of a screen point is the distance along the camera's forward axis, in world units.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}, 1280, 720).x, 640.0f);
    // Half of the 60 degree field is 30, so at distance 10 the top edge is 10 * tan(30°), about
    // 5.77 up. It lands at y 720, which shows that screen y grows upwards.
    const float edge = 10.0f * std::tan(30.0f * engine::math::kDegToRad);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, edge, 10}, 1280, 720).y, 720.0f, 0.05f);
    // A point behind the camera has negative z; callers need that sign, as x and y alone don't
    // show it.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}, 1280, 720).z, 0.0f);
}

TEST_F(CameraTest, TurnedCameraSeesAlongItsOwnForwardAxis) {
    // Turned 90 degrees about y, the camera looks along +x; +z is then to its left.
    Camera& camera = MakeCamera({5, 0, 0}, {0, 90, 0});
    // The camera stands at x 5, so the point at x 15 is 10 ahead, in the middle of the 800 pixel
    // width.
    const Vec3 ahead = camera.WorldToScreenPoint({15, 0, 0}, 800, 600);
    EXPECT_NEAR(ahead.x, 400.0f, 0.01f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_LT(camera.WorldToScreenPoint({15, 0, 2}, 800, 600).x, 400.0f);
}

TEST_F(CameraTest, OrthographicMinimapShowsTwiceItsSizeAcrossItsSquare) {
    // A square minimap looking straight down with size 100 shows 200 by 200 metres.
    Camera& camera = MakeCamera({0, 100, 0}, {90, 0, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(100.0f);
    // The ground is 100 below the camera and must lie between these planes.
    camera.SetClipPlanes(0.2f, 500.0f);
    camera.SetPixelRect({816, 663.2f, 288, 288});
    const Vec3 centre = camera.WorldToScreenPoint({0, 0, 0}, 1920, 1080);
    EXPECT_NEAR(centre.x, 816.0f + 144.0f, 0.01f);
    EXPECT_NEAR(centre.y, 663.2f + 144.0f, 0.01f);
    // Looking down, north (+z) is the top of the square and east (+x) its right.
    const Vec3 north_east = camera.WorldToScreenPoint({100, 0, 100}, 1920, 1080);
    // 100 metres is half of the 200 shown, so this point falls exactly on the top right corner.
    EXPECT_NEAR(north_east.x, 816.0f + 288.0f, 0.01f);
    EXPECT_NEAR(north_east.y, 663.2f + 288.0f, 0.01f);
    // The aspect comes from the square pixel rectangle, not from the 1920 by 1080 window.
    EXPECT_NEAR(camera.Aspect(1920, 1080), 1.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenPointToRayGoesBackThroughTheProjectedPoint) {
    Camera& camera = MakeCamera({3, 2, -4}, {15, 40, 0});
    // An off-centre viewport makes the round trip fail if only one of the two conversions takes
    // its offset into account.
    camera.SetViewport({0.1f, 0.2f, 0.6f, 0.7f});
    const Vec3 target(10, -1, 8);
    const Vec3 screen = camera.WorldToScreenPoint(target, 1024, 768);
    const Camera::Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, 1024, 768);
    const Vec3 to_target = glm::normalize(target - ray.origin);
    // Compares directions only, since a screen position holds no depth; the limit allows about a
    // quarter of a degree.
    EXPECT_GT(glm::dot(to_target, ray.direction), 0.99999f);
}

TEST_F(CameraTest, BadSettingsAreRefusedAndTheOldOnesKept) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    camera.SetClipPlanes(0.5f, 200.0f);
    // Three bad inputs in turn: far before near, a negative near plane, and NaN. The pair 0.5 and
    // 200 set first must survive them all.
    camera.SetClipPlanes(10.0f, 5.0f);
    camera.SetClipPlanes(-1.0f, 50.0f);
    camera.SetFarClip(std::nanf(""));
    EXPECT_EQ(camera.NearClip(), 0.5f);
    EXPECT_EQ(camera.FarClip(), 200.0f);
    camera.SetOrthographicSize(0.0f);
    // No size was set before the refused zero, so 5 is the camera's initial value.
    EXPECT_EQ(camera.OrthographicSize(), 5.0f);
    camera.SetFieldOfView(500.0f);
    // Too wide a field of view is limited to 179, not ignored like the settings above.
    EXPECT_EQ(camera.FieldOfView(), 179.0f);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    // One bit per layer. The unsigned 1u matters for layer 31, the top bit of a 32-bit mask, which
    // a signed shift would push into the sign bit.
    camera.SetCullingMask((1u << 3) | (1u << 31));
    EXPECT_TRUE(camera.SeesLayer(3));
    EXPECT_TRUE(camera.SeesLayer(31));
    EXPECT_FALSE(camera.SeesLayer(0));
    EXPECT_FALSE(camera.SeesLayer(4));
}

}  // namespace

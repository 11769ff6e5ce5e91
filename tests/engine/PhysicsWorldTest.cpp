/*
 * Tests the physics world as a game meets it: bodies coming to rest, drag, ray queries, compound
 * bodies, terrain and meshes, kinematic motion, teleporting, interpolation and refused input. The
 * scenes are simple enough that the right answer follows from their dimensions, and tolerances
 * cover what the solver leaves over. Most tests share a fixture with one frame per physics step;
 * the determinism and interpolation tests build their own games because they need a second world
 * or a shorter frame. Queries and simulation use the same world, so several tests alternate the
 * two to see when a change takes effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/terrain/TerrainData.h"
#include "tests/engine/PhysicsTestScene.h"

namespace {

using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec3;
using physics_test::LogCounter;
using physics_test::PhysicsScene;
using physics_test::Witness;

// Matches the default frame time of PhysicsScene, so one call of Steps(1) advances time by this
// much.
constexpr float kDt = 0.02f;
// Has length 1, so a hit distance is also the drop in height.
const Vec3 kDown(0.0f, -1.0f, 0.0f);

class PhysicsWorldTest : public ::testing::Test, public PhysicsScene {};

TEST_F(PhysicsWorldTest, ShapesComeToRestOnTheGroundAtTheirOwnHeight) {
    Ground();
    SceneObject& ball = Ball("Ball", Vec3(0, 3, 0), 0.5f);
    SceneObject& crate = Box("Crate", Vec3(4, 2, 0), Vec3(1, 2, 1));
    crate.AddComponent<RigidBody>(10.0f);
    SceneObject& pill = Scene().CreateObject("Pill");
    pill.SetPosition(Vec3(-4, 2, 0));
    pill.AddComponent<engine::CapsuleCollider>(0.3f, 1.6f, 1);
    pill.AddComponent<RigidBody>(2.0f);
    SceneObject& rock = Scene().CreateObject("Rock");
    rock.SetPosition(Vec3(0, 2, 4));
    // A low pyramid whose base lies at y = 0 of its own space. At rest its position is therefore
    // at ground level, not at half its height.
    rock.AddComponent<engine::ConvexCollider>(
        std::vector<Vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0.5f, 0}});
    rock.AddComponent<RigidBody>(30.0f);
    RunFor(4.0f);
    // Each height is the distance from the object's origin to its lowest point: the ball's radius,
    // half of the crate's 2 and half of the pill's 1.6.
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(pill.Position().y, 0.8f, 0.03f);
    EXPECT_NEAR(rock.Position().y, 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(ball.GetComponent<RigidBody>()->Velocity()), 0.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, DragDividesTheVelocityEveryStep) {
    // High above an empty world, so nothing but drag touches the sideways speed.
    SceneObject& ball = Ball("Ball", Vec3(0, 100, 0), 0.5f);
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetDrag(0.2f);
    body.SetVelocity(Vec3(50, 0, 0));
    float expected = 50.0f;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        // One step divides by 1.004, so 50 becomes about 49.80. After 50 steps it is near 40.95.
        expected /= 1.0f + 0.2f * kDt;
        ASSERT_NEAR(body.Velocity().x, expected, 1e-3f) << "step " << i;
    }
    // A higher drag slows harder; a negative one counts as none.
    body.SetDrag(-3.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    const float before = body.Velocity().x;
    Steps(5);
    EXPECT_NEAR(body.Velocity().x, before, 1e-3f);
}

// Builds a new game on each call, so nothing carries over. The returned sum folds two positions
// and a rotation into one vector that can be compared.
Vec3 DropAndTumble() {
    PhysicsScene game;
    game.Ground();
    SceneObject& crate = game.Box("Crate", Vec3(0, 3, 0), Vec3(1, 0.5f, 2));
    // The tilt makes the crate land on a corner and tumble, and the ball comes down after it, so
    // many contacts feed the result.
    crate.SetEulerAngles(Vec3(20, 30, 10));
    RigidBody& body = crate.AddComponent<RigidBody>(5.0f);
    body.SetAngularVelocity(Vec3(1, 2, 0.5f));
    SceneObject& ball = game.Ball("Ball", Vec3(0.3f, 5, 0.2f), 0.4f);
    ball.GetComponent<RigidBody>()->SetVelocity(Vec3(0.5f, 0, 0));
    game.RunFor(3.0f);
    return crate.Position() + ball.Position() + crate.EulerAngles();
}

TEST(PhysicsDeterminismTest, TheSameDropTwiceEndsInTheSamePose) {
    const Vec3 first = DropAndTumble();
    const Vec3 second = DropAndTumble();
    // Compares for exact equality: the same steps on the same input must give the same bits, not
    // merely close values.
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsWorldTest, RaysTakeTheNearestSolidColliderOnTheMaskedLayers) {
    SceneObject& near_wall = Box("Near", Vec3(0, 0, 10), Vec3(4, 4, 1));
    near_wall.SetLayer(3);
    SceneObject& far_wall = Box("Far", Vec3(0, 0, 20), Vec3(4, 4, 1));
    far_wall.SetLayer(5);
    SceneObject& volume = Box("Volume", Vec3(0, 0, 5), Vec3(4, 4, 1));
    // The volume is nearer than both walls. As a trigger it must neither stop the ray nor appear
    // among the hits.
    volume.GetComponent<engine::BoxCollider>()->SetTrigger(true);

    struct Case {
        std::uint32_t mask;
        const char* expected;  // null: no hit
        float distance;
    };
    // The walls are centred at 10 and 20 and are 1 thick, so their near faces are at 9.5 and 19.5.
    // The last mask names a layer with neither wall on it.
    const Case cases[] = {
        {PhysicsWorld::kAllLayers, "Near", 9.5f},
        {PhysicsWorld::Layer(5), "Far", 19.5f},
        {PhysicsWorld::Layer(3) | PhysicsWorld::Layer(5), "Near", 9.5f},
        {PhysicsWorld::Layer(0), nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = World().Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, c.mask);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        if (found) {
            EXPECT_EQ(hit.object->Name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
            // The normal faces back towards the start of the ray.
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
            EXPECT_EQ(hit.body, nullptr);
        }
    }
    RaycastHit hit;
    // The near face is at 9.5, just out of reach of a ray of length 9.
    EXPECT_FALSE(World().Raycast(Vec3(0), Vec3(0, 0, 1), 9.0f, hit));
    // Both walls are listed from near to far, and the one behind is not hidden by the one in
    // front.
    const std::vector<RaycastHit> all = World().RaycastAll(Vec3(0), Vec3(0, 0, 1), 100.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].object, &near_wall);
    EXPECT_EQ(all[1].object, &far_wall);
}

TEST_F(PhysicsWorldTest, ChildCollidersMakeOneBodyAndRaysNameThePartAndTheBody) {
    Ground();
    SceneObject& cart = Box("Cart", Vec3(0, 1, 0), Vec3(2, 0.5f, 4));
    RigidBody& body = cart.AddComponent<RigidBody>(100.0f);
    SceneObject& mast = Scene().CreateObject("Mast", &cart);
    // The cart reaches 0.25 above its centre and the mast 1 below its own, so an offset of 1.25
    // stands the mast on the cart.
    mast.SetLocalPosition(Vec3(0, 1.25f, 0));
    mast.AddComponent<engine::BoxCollider>(Vec3(0.2f, 2, 0.2f));
    RunFor(2.0f);
    // The cart rests at half its height, 0.25. The mast is carried along to 1.5 and its top
    // reaches 2.5, where the ray lands.
    EXPECT_NEAR(cart.Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(mast.Position().y, 1.5f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(Vec3(0, 10, 0), kDown, 20.0f, hit));
    // The hit names the child that was struck, while the body is the parent's, since the mast has
    // none of its own.
    EXPECT_EQ(hit.object, &mast);
    EXPECT_EQ(hit.body, &body);
    EXPECT_EQ(hit.collider->AttachedBody(), &body);
    EXPECT_NEAR(hit.point.y, 2.5f, 0.03f);
}

TEST_F(PhysicsWorldTest, HeightFieldAndRoadMeshCarryBodiesAndAnswerRays) {
    // 33 points across 64 units make 32 cells of 2 units each.
    engine::TerrainData terrain(33, 64.0f);
    for (int z = 0; z < 33; ++z) {
        for (int x = 0; x < 33; ++x) {
            // Rises 0.1 per point along x, from 2.0 to 5.2, and stays level along z.
            terrain.SetHeightAt(x, z, 0.1f * static_cast<float>(x) + 2.0f);
        }
    }
    SceneObject& land = Scene().CreateObject("Land");
    // Centres the terrain on the origin, so world x and z need 32 added to become terrain
    // coordinates.
    land.SetPosition(Vec3(-32, 0, -32));
    land.AddComponent<engine::HeightFieldCollider>(terrain);
    SceneObject& road = Scene().CreateObject("Road");
    road.SetPosition(Vec3(0, 10, 40));
    // The corner order makes both triangles face up. The road is centred at z = 40 and starts at
    // 35, past the terrain's edge at 32.
    road.AddComponent<engine::MeshCollider>(
        std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});

    // Includes places between height points: x = 17 is 49 on the terrain, halfway between the
    // points at 48 and 50, where the height is 4.45.
    for (float x : {-30.0f, -10.0f, 0.0f, 17.0f, 30.0f}) {
        for (float z : {-30.0f, 0.0f, 25.0f}) {
            RaycastHit hit;
            ASSERT_TRUE(World().Raycast(Vec3(x, 50, z), kDown, 100.0f, hit)) << x << " " << z;
            EXPECT_NEAR(hit.point.y, terrain.SampleHeight(x + 32.0f, z + 32.0f), 1e-3f);
            EXPECT_EQ(hit.object, &land);
        }
    }
    RaycastHit on_road;
    ASSERT_TRUE(World().Raycast(Vec3(1, 50, 41), kDown, 100.0f, on_road));
    EXPECT_EQ(on_road.object, &road);
    EXPECT_NEAR(on_road.point.y, 10.0f, 1e-3f);
    EXPECT_NEAR(on_road.normal.y, 1.0f, 1e-3f);

    SceneObject& ball = Ball("Ball", Vec3(0, 8, 0), 0.5f);
    SceneObject& crate = Box("Crate", Vec3(0, 12, 40), Vec3(1, 1, 1));
    crate.AddComponent<RigidBody>(5.0f);
    RunFor(3.0f);
    EXPECT_NEAR(crate.Position().y, 10.5f, 0.03f);
    // The ball rolls down the slope towards -x but stays on the ground.
    EXPECT_LT(ball.Position().x, -0.5f);
    // On a slope a ball touches uphill of its lowest point, so its centre is radius / cos(slope)
    // above the ground straight below: about 0.5006 here.
    EXPECT_NEAR(ball.Position().y,
                terrain.SampleHeight(ball.Position().x + 32.0f, ball.Position().z + 32.0f) +
                    0.5f / std::cos(std::atan(0.1f / 2.0f)),
                0.05f);
}

TEST_F(PhysicsWorldTest, DeactivatingAnObjectTakesItsCollidersOutOfTheWorld) {
    SceneObject& ground = Ground();
    SceneObject& ball = Ball("Ball", Vec3(0, 0.5f, 0), 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
    RaycastHit hit;
    ground.SetActive(false);
    // The ray goes down at x = 5, clear of the ball, so the ground is all it could hit. The query
    // answers without a step in between.
    EXPECT_TRUE(World().Raycast(Vec3(5, 10, 0), kDown, 20.0f, hit) == false);
    RunFor(0.5f);
    // Half a second of free fall takes the ball about 1.2 down from 0.5.
    EXPECT_LT(ball.Position().y, -0.5f);
    ground.SetActive(true);
    EXPECT_TRUE(World().Raycast(Vec3(5, 10, 0), kDown, 20.0f, hit));

    // A deactivated body stands still and keeps its velocity for when it comes back.
    RunFor(0.5f);
    ball.SetActive(false);
    const Vec3 parked = ball.Position();
    RunFor(0.5f);
    EXPECT_EQ(ball.Position(), parked);
    // Starts 5 to the side and passes through the parked ball, which must not be found.
    EXPECT_FALSE(World().Raycast(parked + Vec3(5, 0, 0), Vec3(-1, 0, 0), 10.0f, hit));
    ball.SetActive(true);
    // Read before any further step, so this is the stored fall speed and not one gained anew.
    EXPECT_LT(ball.GetComponent<RigidBody>()->Velocity().y, -2.0f);
}

TEST_F(PhysicsWorldTest, DisabledColliderIsOutOfTheWorldUntilEnabled) {
    SceneObject& wall = Box("Wall", Vec3(0, 0, 10), Vec3(4, 4, 1));
    engine::BoxCollider& collider = *wall.GetComponent<engine::BoxCollider>();
    RaycastHit hit;
    collider.SetEnabled(false);
    EXPECT_FALSE(World().Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_FALSE(collider.InWorld());
    // Activating the object again does not bring a disabled collider back.
    wall.SetActive(false);
    // Object activation and the collider's own switch are separate, and both must be on for a ray
    // to find the wall.
    wall.SetActive(true);
    EXPECT_FALSE(World().Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    collider.SetEnabled(true);
    EXPECT_TRUE(World().Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
}

TEST_F(PhysicsWorldTest, RaysLandOnTheSurfaceOfLargeShapes) {
    // Surfaces this wide can cost precision in a ray query, so hits are held to a thousandth of a
    // unit.
    Ground(1000.0f);
    // The slab is centred at y = 10 and is 2 thick, so its top is at 11. Turning it about y leaves
    // that height alone.
    SceneObject& slab = Box("Slab", Vec3(0, 10, 3000), Vec3(800, 2, 800));
    slab.SetEulerAngles(Vec3(0, 30, 0));
    for (float x : {-900.0f, -321.5f, 0.0f, 17.25f, 640.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(World().Raycast(Vec3(x, 50, x * 0.5f), kDown, 100.0f, hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << x;
        EXPECT_NEAR(hit.distance, 50.0f, 1e-3f) << x;
        ASSERT_TRUE(World().Raycast(Vec3(x * 0.3f, 50, 3000 + x * 0.3f), kDown, 100.0f, hit));
        EXPECT_NEAR(hit.point.y, 11.0f, 1e-3f) << x;
    }
}

TEST_F(PhysicsWorldTest, MovingAStaticObjectMovesItsCollider) {
    SceneObject& wall = Box("Wall", Vec3(0, 0, 10), Vec3(4, 4, 1));
    // Runs once with the wall at its first place, so the later move has to update a collider that
    // is already in the world.
    Steps(1);
    wall.SetPosition(Vec3(0, 0, 30));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    // The near face is at 29.5; a collider left behind would answer 9.5.
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsObjectAndPushesDynamicBodies) {
    Ground();
    SceneObject& pusher = Box("Pusher", Vec3(-3, 1, 0), Vec3(1, 2, 4));
    RigidBody& kinematic = pusher.AddComponent<RigidBody>(50.0f);
    kinematic.SetKinematic(true);
    SceneObject& ball = Ball("Ball", Vec3(0, 0.5f, 0), 0.5f);
    for (int i = 0; i < 100; ++i) {
        // Moves 0.05 per step, or 2.5 units a second. A hundred steps carry the pusher from -3 to
        // 2.
        pusher.SetPosition(pusher.Position() + Vec3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.Position().x, 2.0f, 1e-4f);
    // Gravity does not pull a kinematic body, and pushing the ball does not slow it.
    EXPECT_NEAR(pusher.Position().y, 1.0f, 1e-4f);
    // The pusher's front face ends at 2.5. The bound sits just below that, so it shows the ball
    // was driven ahead without fixing how far it rolled.
    EXPECT_GT(ball.Position().x, 2.4f);
}

TEST_F(PhysicsWorldTest, TeleportPlacesTheBodyAndStopsIt) {
    SceneObject& ball = Ball("Ball", Vec3(0, 50, 0), 0.5f);
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetAngularVelocity(Vec3(0, 3, 0));
    RunFor(1.0f);
    body.Teleport(Vec3(10, 20, 30), engine::math::Euler(0, 90, 0));
    EXPECT_EQ(body.Velocity(), Vec3(0.0f));
    // The spin survives the teleport while the linear velocity is cleared. The margin allows for
    // spin lost during the second before.
    EXPECT_NEAR(body.AngularVelocity().y, 3.0f, 0.2f);
    // The object is already in its new place, without waiting for a step.
    EXPECT_NEAR(glm::distance(ball.Position(), Vec3(10, 20, 30)), 0.0f, 1e-4f);
    Steps(1);
    // The first step from rest adds 9.81 * 0.02 to the fall speed and then moves by the new speed,
    // a drop of about 0.004.
    EXPECT_NEAR(ball.Position().y, 20.0f - 9.81f * kDt * kDt, 1e-3f);
    EXPECT_NEAR(ball.Position().x, 10.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, CentreOfMassDefaultsToTheShapesAndCanBeMoved) {
    SceneObject& crate = Box("Crate", Vec3(0, 10, 0), Vec3(2, 1, 4));
    // Shifts the shape away from the object's origin, so a centre of mass taken from the shape
    // differs from one left at the origin.
    crate.GetComponent<engine::BoxCollider>()->SetCenter(Vec3(0, 0.5f, 1));
    RigidBody& body = crate.AddComponent<RigidBody>(10.0f);
    Steps(1);
    EXPECT_NEAR(glm::distance(body.CenterOfMass(), Vec3(0, 0.5f, 1)), 0.0f, 1e-4f);
    body.SetCenterOfMass(Vec3(0, -0.3f, 0));
    const Vec3 before = crate.Position();
    Steps(1);
    EXPECT_NEAR(glm::distance(body.CenterOfMass(), Vec3(0, -0.3f, 0)), 0.0f, 1e-5f);
    // The crate has not turned, so the world centre is the position plus the local offset.
    EXPECT_NEAR(glm::distance(body.WorldCenterOfMass(), crate.Position() + Vec3(0, -0.3f, 0)), 0.0f,
                1e-4f);
    // Moving the centre does not move the object.
    EXPECT_NEAR(crate.Position().x, before.x, 1e-5f);
    EXPECT_NEAR(crate.Position().z, before.z, 1e-5f);
}

TEST(PhysicsInterpolationTest, InterpolatedPoseBlendsBetweenTheLastTwoSteps) {
    PhysicsScene game(0.01f);  // two frames per step
    SceneObject& ball = game.Ball("Ball", Vec3(0, 1000, 0), 0.5f);
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetVelocity(Vec3(10, 0, 0));
    // Four frames are two physics steps, so there are two poses to blend before the first check.
    game.Steps(4);
    for (int frame = 0; frame < 6; ++frame) {
        game.Steps(1);
        // Half a step into the next one after an odd frame, none after an even one: the drawn
        // pose trails the simulation by up to one step and never jumps.
        const float behind = frame % 2 == 0 ? 0.1f : 0.2f;
        // At 10 units a second one step covers 0.2. The first frame checked is half a step on, so
        // it trails by 0.1; the next completes a step and trails by 0.2.
        EXPECT_NEAR(body.InterpolatedPosition().x, ball.Position().x - behind, 1e-3f) << frame;
        // The ball is falling, so a pose that trails behind is never lower than the current one.
        EXPECT_GE(body.InterpolatedPosition().y, ball.Position().y - 1e-4f);
    }
}

TEST_F(PhysicsWorldTest, BadInputIsLoggedAndRefused) {
    LogCounter log;
    SceneObject& ball = Ball("Ball", Vec3(0, 5, 0), 0.5f);
    RigidBody& body = *ball.GetComponent<RigidBody>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int expected = 0;
    // Each refused mass logs one line and leaves the ball's original mass of 1 in place.
    for (float mass : {0.0f, -2.0f, nan}) {
        body.SetMass(mass);
        EXPECT_EQ(log.count, ++expected);
        EXPECT_EQ(body.Mass(), 1.0f);
    }
    body.SetVelocity(Vec3(nan, 0, 0));
    EXPECT_EQ(log.count, ++expected);
    body.Teleport(Vec3(0, nan, 0), engine::math::Identity());
    EXPECT_EQ(log.count, ++expected);
    RaycastHit hit;
    EXPECT_FALSE(World().Raycast(Vec3(nan), kDown, 10.0f, hit));
    EXPECT_EQ(log.count, ++expected);
    // A ray without a direction is refused in the same way as one with a NaN in it.
    EXPECT_FALSE(World().Raycast(Vec3(0), Vec3(0), 10.0f, hit));
    EXPECT_EQ(log.count, ++expected);
    EXPECT_TRUE(World().RaycastAll(Vec3(0), Vec3(0, nan, 0), 10.0f).empty());
    EXPECT_EQ(log.count, ++expected);

    SceneObject& empty = Scene().CreateObject("EmptyMesh");
    empty.AddComponent<engine::MeshCollider>();
    SceneObject& flat = Scene().CreateObject("FlatHull");
    // Four points in one plane enclose no volume, so they cannot form a hull.
    flat.AddComponent<engine::ConvexCollider>(
        std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    SceneObject& broken = Scene().CreateObject("BrokenMesh");
    // The triangle names points 1 and 2, but the mesh has only point 0.
    broken.AddComponent<engine::MeshCollider>(std::vector<Vec3>{{0, 0, 0}},
                                              std::vector<std::uint32_t>{0, 1, 2});
    Steps(1);
    // One line for each of the three unusable shapes.
    EXPECT_EQ(log.count, expected + 3);
    EXPECT_FALSE(World().Raycast(Vec3(0.5f, 5, 0.5f), kDown, 3.0f, hit));

    // A collider on an object that never became active has no world and no body.
    SceneObject& idle = Scene().CreateObject("Idle");
    idle.SetActive(false);
    auto& idle_box = idle.AddComponent<engine::BoxCollider>(Vec3(1));
    // Resizing has to work while the collider is not in a world.
    idle_box.SetSize(Vec3(2));
    EXPECT_FALSE(idle_box.InWorld());
    EXPECT_EQ(idle_box.AttachedBody(), nullptr);
    RunFor(1.0f);
    // None of the refused values may have reached the simulation, where a NaN would spread to the
    // position.
    EXPECT_TRUE(std::isfinite(ball.Position().y));
}

}  // namespace

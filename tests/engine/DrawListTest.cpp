/*
 * Fills small scenes with cubes, builds a DrawList through one camera and checks which items come
 * out and in what order. The fixture's scene owns the objects and the camera, and Add places a
 * cube with a given material. Build then hands the scene's RenderWorld and the camera to the list,
 * and must run after the last change to the scene. Tests read the result from Opaque() and
 * Transparent(), mostly as bare depths or mesh pointers. One test leaves the list aside and checks
 * the order in which RenderWorld returns its cameras.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"

namespace {

using engine::BlendMode;
using engine::DrawList;
using engine::Material;
using engine::Vec3;

// Each test gets a fresh scene with a single camera, which stays at its default pose unless the
// test moves it. Objects placed at positive z are ahead of it, and their z is the depth the tests
// expect.
class DrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& eye = scene.CreateObject("camera");
        camera = &eye.AddComponent<engine::Camera>();
    }
    // Takes a null material too, which leaves the renderer without one. The returned object
    // belongs to the scene, so tests may go on to change its layer, activity or parent before
    // Build.
    engine::SceneObject& Add(const char* name, const Vec3& position,
                             std::shared_ptr<Material> material) {
        auto& object = scene.CreateObject(name);
        object.SetPosition(position);
        object.AddComponent<engine::MeshRenderer>(cube, std::move(material));
        return object;
    }
    static std::shared_ptr<Material> Made(BlendMode blend) {
        auto material = std::make_shared<Material>();
        material->SetBlend(blend);
        return material;
    }
    // Reduces items to their mesh pointers. Identity is enough to tell kinds apart, because
    // objects made by Add share the one cube unless a test swaps the mesh.
    std::vector<const engine::Mesh*> Meshes(const std::vector<DrawList::Item>& items) const {
        std::vector<const engine::Mesh*> out;
        for (const auto& item : items) {
            out.push_back(item.mesh);
        }
        return out;
    }
    std::vector<float> Depths(const std::vector<DrawList::Item>& items) const {
        std::vector<float> out;
        for (const auto& item : items) {
            out.push_back(item.depth);
        }
        return out;
    }
    void Build() { list.Build(scene.System<engine::RenderWorld>(), *camera, 800, 600); }

    engine::Scene scene{"draw list test"};
    // Owned by the camera object in the scene, so it is valid only as long as the scene is.
    engine::Camera* camera = nullptr;
    std::shared_ptr<const engine::Mesh> cube =
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Box());
    DrawList list;
};

// Blend mode outranks depth in the opaque list: the cutout at 5 comes after the opaque cubes at 10
// and 40. Transparent and additive items share the other list and are mixed by depth alone, so the
// glow at 30 precedes the glass at 20 and 8.
TEST_F(DrawListTest, OpaqueNearestFirstCutoutsAfterThemTransparentFarthestFirst) {
    auto opaque = Made(BlendMode::Opaque);
    auto cutout = Made(BlendMode::Cutout);
    auto glass = Made(BlendMode::Transparent);
    auto glow = Made(BlendMode::Additive);
    Add("far opaque", {0, 0, 40}, opaque);
    Add("near cutout", {0, 0, 5}, cutout);
    Add("near opaque", {0, 0, 10}, opaque);
    Add("mid glass", {0, 0, 20}, glass);
    Add("far glow", {0, 0, 30}, glow);
    Add("near glass", {0, 0, 8}, glass);
    Build();

    ASSERT_EQ(list.Opaque().size(), 3u);
    EXPECT_EQ(Depths(list.Opaque()), (std::vector<float>{10, 40, 5}));
    EXPECT_EQ(list.Opaque()[2].material, cutout.get());
    EXPECT_EQ(Depths(list.Transparent()), (std::vector<float>{30, 20, 8}));
}

// Only "ahead" may survive. The other objects fall out either by position, or by layer, activity
// or destruction.
TEST_F(DrawListTest, LeavesOutWhatTheCameraCannotOrMustNotSee) {
    Add("ahead", {0, 0, 10}, nullptr);
    Add("behind", {0, 0, -10}, nullptr);
    Add("beyond far plane", {0, 0, 2000}, nullptr);
    Add("far to the side", {100, 0, 10}, nullptr);
    Add("hidden layer", {0, 1, 10}, nullptr).SetLayer(7);
    Add("inactive", {0, 2, 10}, nullptr).SetActive(false);
    scene.Destroy(Add("destroyed", {0, 3, 10}, nullptr));
    // Completes the destruction before the list is built, without needing a frame loop.
    scene.FlushDestroyed();
    // Clears bit 7 only, so layer 7 is hidden and the other layers stay visible.
    camera->SetCullingMask(~(1u << 7));
    Build();

    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_EQ(list.Opaque()[0].depth, 10.0f);
    // A renderer without a material draws with the plain one.
    EXPECT_EQ(list.Opaque()[0].material, &DrawList::DefaultMaterial());
    // The three are "behind", "beyond far plane" and "far to the side". Objects dropped for their
    // layer, for being inactive or for being destroyed don't count as culled.
    EXPECT_EQ(list.CulledCount(), 3);
}

TEST_F(DrawListTest, ItemsCarryTheirObjectsWorldMatrixAndShadowsAndParticlesJoinTheBlendedOnes) {
    auto& parent = scene.CreateObject("car");
    parent.SetPosition({0, 0, 20});
    parent.SetLocalScale(Vec3(2.0f));
    auto& wheel = Add("wheel", Vec3(0.0f), nullptr);
    wheel.SetParent(&parent, false);
    // Set after the parenting, so it is read in the car's space: 1 to the side, doubled by the
    // car's scale.
    wheel.SetLocalPosition({1, 0, 0});
    auto& shadow = scene.CreateObject("shadow");
    shadow.SetPosition({0, 0, 15});
    shadow.AddComponent<engine::BlobShadow>();
    auto& smoke = scene.CreateObject("smoke");
    smoke.SetPosition({0, 0, 25});
    smoke.AddComponent<engine::ParticleSystem>().Emit(3);
    Build();

    ASSERT_EQ(list.Opaque().size(), 1u);
    const engine::Mat4& model = list.Opaque()[0].model;
    // Column 3 of the matrix holds the translation: x is 0 + 2 * 1 = 2 and z is the car's 20.
    // Column 0 carries the inherited scale of 2.
    EXPECT_NEAR(model[3].x, 2.0f, 1e-5f);
    EXPECT_NEAR(model[3].z, 20.0f, 1e-5f);
    EXPECT_NEAR(model[0].x, 2.0f, 1e-5f);
    ASSERT_EQ(list.Transparent().size(), 2u);
    // The smoke at 25 is farther than the shadow at 15, so it is drawn first. The shadow arrives
    // as an ordinary mesh item, recognisable by its decal material.
    EXPECT_EQ(list.Transparent()[0].kind, DrawList::Kind::Particles);
    EXPECT_EQ(list.Transparent()[1].kind, DrawList::Kind::Mesh);
    EXPECT_TRUE(list.Transparent()[1].material->Decal());
}

// Lower depths come first. The order has to follow SetDepth calls made after the cameras were
// added, and an inactive camera drops out of the list.
TEST_F(DrawListTest, CamerasDrawInDepthOrderEvenWhenDepthsChangeLater) {
    auto& world = scene.System<engine::RenderWorld>();
    auto& minimap = scene.CreateObject("minimap").AddComponent<engine::Camera>();
    auto& rear = scene.CreateObject("rear view").AddComponent<engine::Camera>();
    minimap.SetDepth(2.0f);
    rear.SetDepth(1.0f);
    // The first camera keeps its default depth, which sorts before 1. The other two were created
    // in the opposite order to their depths.
    EXPECT_EQ(world.Cameras(), (std::vector<engine::Camera*>{camera, &rear, &minimap}));
    camera->SetDepth(5.0f);
    EXPECT_EQ(world.Cameras(), (std::vector<engine::Camera*>{&rear, &minimap, camera}));
    minimap.Object().SetActive(false);
    EXPECT_EQ(world.Cameras(), (std::vector<engine::Camera*>{&rear, camera}));
}

}  // namespace

namespace {

// Scenery seen from afar: the plain mesh beyond the level-of-detail distance, nothing beyond the
// drawing distance; a map's orthographic camera sees every copy in full.
TEST_F(DrawListTest, FarMeshBeyondItsDistanceAndNothingBeyondTheDrawingDistance) {
    auto plain = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(Vec3(2.0f)));
    auto material = Made(BlendMode::Opaque);
    const float distances[] = {10.0f, 59.0f, 61.0f, 199.0f, 201.0f};
    // With the switch at 60 and the limit at 200, the trees at 10 and 59 keep the cube, those at
    // 61 and 199 take the plain mesh, and the one at 201 vanishes.
    for (const float z : distances) {
        auto& tree = Add("tree", {0, 0, z}, material);
        auto* renderer = tree.GetComponent<engine::MeshRenderer>();
        renderer->SetLod(plain, 60.0f);
        renderer->SetDrawDistance(200.0f);
    }
    // The far plane lies well past 201, so the last tree can only be missing because of its
    // drawing distance.
    camera->SetClipPlanes(0.3f, 1000.0f);
    Build();
    const std::vector<const engine::Mesh*> expected = {cube.get(), cube.get(), plain.get(),
                                                       plain.get()};
    auto drawn = Meshes(list.Opaque());
    // Both sides are sorted by address, which compares how often each mesh is drawn and ignores
    // the draw order.
    std::sort(drawn.begin(), drawn.end());
    auto wanted = expected;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(drawn, wanted);

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(300.0f);
    Build();
    ASSERT_EQ(list.Opaque().size(), 5u);
    for (const auto& item : list.Opaque()) {
        EXPECT_EQ(item.mesh, cube.get());
    }
}

// Cubes and spheres alternate at depths 10 to 15. Sorting by depth alone would change mesh five
// times, so a single change shows that equal meshes are grouped even where that breaks strict
// nearest-first order.
TEST_F(DrawListTest, CopiesOfOneKindLieTogetherForOneInstancedCall) {
    auto material = Made(BlendMode::Opaque);
    auto other = std::make_shared<engine::Mesh>(engine::MeshBuilder::Sphere());
    for (int k = 0; k < 6; ++k) {
        auto& object =
            Add("kind", {static_cast<float>(k % 3), 0, 10.0f + static_cast<float>(k)}, material);
        if (k % 2 == 1) {
            object.GetComponent<engine::MeshRenderer>()->SetMesh(other);
        }
    }
    Build();
    const auto meshes = Meshes(list.Opaque());
    ASSERT_EQ(meshes.size(), 6u);
    int changes = 0;
    for (size_t k = 1; k < meshes.size(); ++k) {
        // The comparison adds 1 where a neighbour has another mesh and 0 otherwise.
        changes += meshes[k] != meshes[k - 1];
    }
    EXPECT_EQ(changes, 1) << "two runs, one per kind";
}

}  // namespace

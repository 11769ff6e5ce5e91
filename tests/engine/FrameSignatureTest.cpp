#include "engine/host/FrameSignature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::FrameSignature;

// A menu-like scene: a camera, a car on its plinth, and the user interface's quads.
class FrameSignatureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.CreateObject("camera").AddComponent<engine::Camera>();
        car = &scene.CreateObject("car");
        car->SetPosition({0.0f, 0.0f, 10.0f});
        material = std::make_shared<engine::Material>(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        car->AddComponent<engine::MeshRenderer>(
            std::make_shared<const engine::Mesh>(engine::MeshBuilder::Box({1.0f, 1.0f, 1.0f})),
            material);
        engine::UiQuad button;
        button.corners = {{{10.0f, 10.0f}, {90.0f, 10.0f}, {90.0f, 40.0f}, {10.0f, 40.0f}}};
        ui.Add(button);
    }
    std::optional<std::uint64_t> Now() { return FrameSignature::Of(scene, &ui, 800, 600); }

    engine::Scene scene{"frame signature test"};
    engine::SceneObject* car = nullptr;
    std::shared_ptr<engine::Material> material;
    engine::UiDrawList ui;
};

TEST_F(FrameSignatureTest, AStillFrameKeepsItsSignatureAndAnyVisibleChangeChangesIt) {
    const auto still = Now();
    ASSERT_TRUE(still.has_value());
    EXPECT_EQ(Now(), still) << "nothing changed";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the car turns",
         [this] {
             car->SetEulerAngles({0.0f, 1.0f, 0.0f});
         }},
        {"the car's colour",
         [this] {
             material->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
         }},
        {"the car goes", [this] { car->SetActive(false); }},
        {"a button lights up",
         [this] {
             engine::UiQuad lit = ui.Quads().front();
             lit.color = {1.0f, 1.0f, 0.5f, 1.0f};
             ui.Clear();
             ui.Add(lit);
         }},
        {"the fog", [this] { scene.System<engine::RenderSettings>().SetFogEnabled(true); }},
    };
    auto before = still;
    for (const Change& change : changes) {
        change.make();
        const auto after = Now();
        EXPECT_NE(after, before) << change.what;
        EXPECT_EQ(Now(), after) << change.what << ", then still";
        before = after;
    }
    EXPECT_NE(FrameSignature::Of(scene, &ui, 801, 600), before) << "the window's size";
}

TEST_F(FrameSignatureTest, ASceneThatMovesByItselfHasNoSignature) {
    scene.CreateObject("smoke").AddComponent<engine::ParticleSystem>().Emit(3);
    EXPECT_FALSE(Now().has_value()) << "live particles";
}

}  // namespace

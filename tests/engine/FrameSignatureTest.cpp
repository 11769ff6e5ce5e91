/*
 * Checks that the signature of a frame stays equal while the picture stays equal, differs after a
 * visible change or another window size, and is absent while particles are alive. The fixture
 * builds a small scene on top of the user interface fixture, and the tests alter it, step the host
 * and ask for the signature again.
 */
#include "engine/host/FrameSignature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/UiFixture.h"

namespace {

using engine::FrameSignature;

// A menu-like scene: a camera, a car on its plinth, and a button of the user interface.
class FrameSignatureTest : public UiFixture {
  protected:
    // The base set-up comes first, since the scene, the host and the widgets used here come from
    // it.
    void SetUp() override {
        UiFixture::SetUp();
        Scene().CreateObject("camera").AddComponent<engine::Camera>();
        car = &Scene().CreateObject("car");
        car->SetPosition({0.0f, 0.0f, 10.0f});
        // Kept by the fixture as well as given to the renderer, so a test can recolour the car
        // through the shared object.
        material = std::make_shared<engine::Material>(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        car->AddComponent<engine::MeshRenderer>(
            std::make_shared<const engine::Mesh>(engine::MeshBuilder::Box({1.0f, 1.0f, 1.0f})),
            material);
        button = &Widget("button", {0.0f, -300.0f}, {400.0f, 100.0f});
        host.Step();
    }
    std::optional<std::uint64_t> Now() { return FrameSignature::Of(Scene(), 1280, 720); }

    engine::SceneObject* car = nullptr;
    engine::SceneObject* button = nullptr;
    std::shared_ptr<engine::Material> material;
};

TEST_F(FrameSignatureTest, AStillFrameKeepsItsSignatureAndAnyVisibleChangeChangesIt) {
    const auto still = Now();
    // Needed before comparing: two empty optionals are equal, so a scene without a signature would
    // pass as a still one.
    ASSERT_TRUE(still.has_value());
    host.Step();
    EXPECT_EQ(Now(), still) << "nothing changed";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes pile up and are never undone, so their order matters: turning and recolouring
    // the car must come before it is hidden, or they would not be visible.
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
             button->GetComponent<engine::Image>()->SetColor({1.0f, 1.0f, 0.5f, 1.0f});
         }},
        {"a button moves",
         [this] {
             button->GetComponent<engine::UiRect>()->SetAnchoredPosition({0.0f, -280.0f});
         }},
        {"the fog", [this] { Scene().System<engine::RenderSettings>().SetFogEnabled(true); }},
    };
    auto before = still;
    for (const Change& change : changes) {
        change.make();
        host.Step();
        const auto after = Now();
        EXPECT_NE(after, before) << change.what;
        // A second step without a change shows that the new signature is stable and does not
        // simply differ every frame.
        host.Step();
        EXPECT_EQ(Now(), after) << change.what << ", then still";
        // Each change is measured against the one before it, not against the first frame.
        before = after;
    }
    // A single pixel of width is enough.
    EXPECT_NE(FrameSignature::Of(Scene(), 1281, 720), before) << "the window's size";
}

TEST_F(FrameSignatureTest, ASceneThatMovesByItselfHasNoSignature) {
    // `Emit` makes the particles at once, so no step is needed before asking.
    Scene().CreateObject("smoke").AddComponent<engine::ParticleSystem>().Emit(3);
    EXPECT_FALSE(Now().has_value()) << "live particles";
}

}  // namespace

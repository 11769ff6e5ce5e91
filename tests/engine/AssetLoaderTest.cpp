/*
 * Checks when the asset loader runs a factory and when it lets go of what the factory made. Both
 * tests count factory runs in `made`, so a second build of the same asset shows up as a number and
 * not just as a different pointer. The first test works on a bare loader; the second needs a
 * runtime and a headless host, because assets are let go at a scene change, which takes effect in
 * a host step.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"

namespace {

TEST(AssetLoaderTest, AbsentPathsAndAssetsOfAnotherKindLoadAsNothing) {
    engine::AssetLoader assets;
    int made = 0;
    // The factory does not run at registration: `made` is still 0 after the refused loads below
    // and becomes 1 at the first load of the right type.
    assets.Register<engine::AudioClip>("MotorPlayer/SonidoRally_0", [&] {
        ++made;
        return std::make_shared<engine::AudioClip>("m", std::vector<std::int16_t>(10), 10);
    });
    assets.Add("Coches_Player/Coche_Rally_0",
               std::make_shared<engine::ObjectTemplate>(
                   "car", [](engine::Scene& scene) -> engine::SceneObject& {
                       return scene.CreateObject("car");
                   }));

    EXPECT_EQ(assets.Load<engine::ObjectTemplate>("Coches_Player/Coche_Rally_99"), nullptr);
    EXPECT_EQ(assets.Load<engine::ObjectTemplate>("MotorPlayer/SonidoRally_0"), nullptr)
        << "a sound is not a template";
    EXPECT_EQ(made, 0) << "a refused load makes nothing";
    const engine::AudioClip* clip = assets.Load<engine::AudioClip>("MotorPlayer/SonidoRally_0");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(assets.Load<engine::AudioClip>("MotorPlayer/SonidoRally_0"), clip);
    EXPECT_EQ(made, 1) << "an asset is made once and kept";
    EXPECT_NE(assets.Load<engine::ObjectTemplate>("Coches_Player/Coche_Rally_0"), nullptr);
}

// A race's cars are made for it and go with it: after a scene change an asset nothing holds is
// made again, one a script still holds is the same, and one added ready-made is never dropped.
TEST(AssetLoaderTest, ASceneChangeLetsGoOfWhatNothingHolds) {
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime);
    engine::AssetLoader& assets = runtime.GetAssets();
    int made = 0;
    // Both registered assets share this factory, so `made` is the sum of their builds.
    const auto clip = [&] {
        ++made;
        return std::make_shared<engine::AudioClip>("m", std::vector<std::int16_t>(10), 10);
    };
    assets.Register<engine::AudioClip>("Suelto", clip);
    assets.Register<engine::AudioClip>("Retenido", clip);
    assets.Add("Hecho", std::make_shared<engine::AudioClip>("h", std::vector<std::int16_t>(4), 10));
    runtime.GetLoader().Register("A", [](engine::Scene&) {});
    runtime.GetLoader().Register("B", [](engine::Scene&) {});

    runtime.GetLoader().Load("A");
    host.Step();
    ASSERT_NE(assets.Load<engine::AudioClip>("Suelto"), nullptr);
    const std::shared_ptr<const engine::AudioClip> held =
        assets.LoadShared<engine::AudioClip>("Retenido");
    const engine::AudioClip* ready_made = assets.Load<engine::AudioClip>("Hecho");
    // "Suelto" and "Retenido" were built once each; "Hecho" came ready-made and adds nothing to
    // the count.
    ASSERT_EQ(made, 2);

    // From here `held` is the only owner outside the loader: the raw pointer returned by `Load`
    // for "Suelto" keeps nothing alive.
    runtime.GetLoader().Load("B");
    host.Step();
    EXPECT_EQ(assets.LoadShared<engine::AudioClip>("Retenido"), held);
    EXPECT_EQ(made, 2) << "what a script holds is not made again";
    EXPECT_NE(assets.Load<engine::AudioClip>("Suelto"), nullptr);
    EXPECT_EQ(made, 3) << "what nothing held went with the scene and is made again";
    EXPECT_EQ(assets.Load<engine::AudioClip>("Hecho"), ready_made)
        << "an asset added ready-made cannot be made again and stays";
}

}  // namespace
